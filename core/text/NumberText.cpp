#include "text/NumberText.h"

std::string NumberText(long long number) {
    std::string digits = std::to_string(number);
    return number < 0 ? digits : " " + digits;
}

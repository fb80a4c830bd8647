/*
 * Formats numbers as text for display: a decimal form with its sign spelled out, and a count
 * grouped in threes.
 */
#include "text/NumberText.h"

std::string NumberText(long long number) {
    std::string digits = std::to_string(number);
    return number < 0 ? digits : " " + digits;
}

std::string groupedDigits(unsigned long long count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 18656 the size is 5, so at i=2 (5-2)%3==0 and the comma lands before '6', giving
        // "18,656".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

/*
 * Orders names as a person reads them. naturalCompare walks both strings together, comparing runs
 * of digits by their value and all other characters with case folded, and naturalLess settles the
 * ties it leaves by plain byte order.
 */
#include "NaturalOrder.h"

#include <cctype>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::size_t digitRunEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && isDigit(text[from])) ++from;
    return from;
}

// Negative, zero or positive as a comes before, ties with or comes after b.
int compareNumbers(std::string_view a, std::string_view b) {
    while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
    // After leading zeros are dropped (one kept, so "000" stays "0"), the longer run is the larger
    // number: "007" against "10" compares "7" with "10" and gives -1.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int naturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::size_t endA = digitRunEnd(a, i), endB = digitRunEnd(b, j);
            if (int order = compareNumbers(a.substr(i, endA - i), b.substr(j, endB - j)))
                return order;
            i = endA;
            j = endB;
            continue;
        }
        const char ca = folded(a[i]), cb = folded(b[j]);
        // Bytes compare as unsigned, so a byte of 0x80 or above sorts after every ASCII character.
        if (ca != cb)
            return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name runs out first, it is the shorter and comes first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

bool naturalLess(std::string_view a, std::string_view b) {
    const int order = naturalCompare(a, b);
    // Ties such as "Map01" and "map1" fall back to byte order ("Map01" first), so the order stays
    // strict and repeatable.
    return order != 0 ? order < 0 : a < b;
}

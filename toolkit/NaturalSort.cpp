#include "NaturalSort.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Blanks and punctuation in the order the common collation of the world's
// locales puts them; all come before digits, digits before letters, and
// letters before anything beyond ASCII.
constexpr std::string_view kPunctuationOrder = " \t_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

constexpr int kDigitRank = 100;
constexpr int kLetterRank = 200;
constexpr int kBeyondAsciiRank = 300;

constexpr std::array<int, 256> makeRanks() {
    std::array<int, 256> ranks{};
    for (int c = 0; c < 256; ++c) ranks[c] = c < 0x80 ? kDigitRank - 1 : kBeyondAsciiRank + c;
    for (std::size_t i = 0; i < kPunctuationOrder.size(); ++i)
        ranks[static_cast<unsigned char>(kPunctuationOrder[i])] = static_cast<int>(i);
    for (int c = '0'; c <= '9'; ++c) ranks[c] = kDigitRank;
    for (int c = 'a'; c <= 'z'; ++c) ranks[c] = ranks[c - 'a' + 'A'] = kLetterRank + (c - 'a');
    return ranks;
}

constexpr std::array<int, 256> kRanks = makeRanks();

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// -1, 0 or 1 as a is before, level with or after b, case aside and digit runs
// by their number.
int naturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Leading zeros do not change a number.
            while (i < a.size() && a[i] == '0') ++i;
            while (j < b.size() && b[j] == '0') ++j;
            std::size_t endA = i, endB = j;
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
            const std::size_t lengthA = endA - i, lengthB = endB - j;
            if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
            const int digits = a.substr(i, lengthA).compare(b.substr(j, lengthB));
            if (digits != 0) return digits < 0 ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        const int rankA = kRanks[static_cast<unsigned char>(a[i])];
        const int rankB = kRanks[static_cast<unsigned char>(b[j])];
        if (rankA != rankB) return rankA < rankB ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

bool naturalLess(std::string_view a, std::string_view b) {
    const int order = naturalCompare(a, b);
    return order != 0 ? order < 0 : a < b;
}

void sortNaturally(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
}

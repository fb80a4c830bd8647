#include "text/NaturalOrder.h"

#include <algorithm>
#include <array>

namespace {

// Blanks and punctuation in the order the common collation of the world's
// locales puts them; all come before digits, digits before letters, and
// letters before any other character beyond ASCII.
constexpr std::string_view kPunctuationOrder = " \t_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

constexpr int kDigitRank = 100;
constexpr int kLetterRank = 200;
constexpr int kBeyondAsciiRank = 300;
// Bytes that are not UTF-8 rank after every character.
constexpr int kStrayByteRank = kBeyondAsciiRank + 0x110000;

constexpr std::array<int, 128> makeAsciiRanks() {
    std::array<int, 128> ranks{};
    for (int c = 0; c < 128; ++c) ranks[c] = kDigitRank - 1;
    for (std::size_t i = 0; i < kPunctuationOrder.size(); ++i)
        ranks[static_cast<unsigned char>(kPunctuationOrder[i])] = static_cast<int>(i);
    for (int c = '0'; c <= '9'; ++c) ranks[c] = kDigitRank;
    for (int c = 'a'; c <= 'z'; ++c) ranks[c] = ranks[c - 'a' + 'A'] = kLetterRank + (c - 'a');
    return ranks;
}

constexpr std::array<int, 128> kAsciiRanks = makeAsciiRanks();

// The base letters of Latin-1's and Latin Extended-A's letters, from U+00C0
// on; empty for the signs among them (× and ÷) and for the letters the world's
// collations keep apart from every base letter (þ).
constexpr char32_t kFirstFolded = 0xC0;
constexpr std::string_view kBaseLetters[] = {
    "a", "a", "a",  "a",  "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // U+00C0
    "d", "n", "o",  "o",  "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "",  "ss",  // U+00D0
    "a", "a", "a",  "a",  "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // U+00E0
    "d", "n", "o",  "o",  "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "",  "y",   // U+00F0
    "a", "a", "a",  "a",  "a", "a", "c",  "c", "c", "c", "c", "c", "c", "c", "d", "d",   // U+0100
    "d", "d", "e",  "e",  "e", "e", "e",  "e", "e", "e", "e", "e", "g", "g", "g", "g",   // U+0110
    "g", "g", "g",  "g",  "h", "h", "h",  "h", "i", "i", "i", "i", "i", "i", "i", "i",   // U+0120
    "i", "i", "ij", "ij", "j", "j", "k",  "k", "k", "l", "l", "l", "l", "l", "l", "l",   // U+0130
    "l", "l", "l",  "n",  "n", "n", "n",  "n", "n", "n", "n", "n", "o", "o", "o", "o",   // U+0140
    "o", "o", "oe", "oe", "r", "r", "r",  "r", "r", "r", "s", "s", "s", "s", "s", "s",   // U+0150
    "s", "s", "t",  "t",  "t", "t", "t",  "t", "u", "u", "u", "u", "u", "u", "u", "u",   // U+0160
    "u", "u", "u",  "u",  "w", "w", "y",  "y", "y", "z", "z", "z", "z", "z", "z", "s",   // U+0170
};
constexpr char32_t kEndFolded = kFirstFolded + std::size(kBaseLetters);

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct DecodedCharacter {
    char32_t codePoint;
    std::size_t length;  // 0 for a byte that starts no UTF-8 sequence
};

DecodedCharacter decodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0xC2   ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || at + length > text.size()) return {0, 0};
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {codePoint, length};
}

// Reads a name as the primary comparison sees it: a number for each run of
// digits and a rank for everything else, an accented letter read as its base
// letter or letters.
class PrimaryReader {
  public:
    explicit PrimaryReader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pending_.empty() && at_ == text_.size(); }
    bool atDigit() const { return pending_.empty() && at_ < text_.size() && isDigit(text_[at_]); }

    // The digits of the number here, without its leading zeros, which do not
    // change a number.
    std::string_view takeNumber() {
        while (at_ < text_.size() && text_[at_] == '0') ++at_;
        const std::size_t start = at_;
        while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
        return text_.substr(start, at_ - start);
    }

    int takeRank() {
        if (!pending_.empty()) {
            const char letter = pending_.front();
            pending_.remove_prefix(1);
            return kAsciiRanks[static_cast<unsigned char>(letter)];
        }
        const auto byte = static_cast<unsigned char>(text_[at_]);
        if (byte < 0x80) {
            ++at_;
            return kAsciiRanks[byte];
        }
        const DecodedCharacter character = decodeUtf8(text_, at_);
        if (character.length == 0) {
            ++at_;
            return kStrayByteRank + byte;
        }
        at_ += character.length;
        if (character.codePoint >= kFirstFolded && character.codePoint < kEndFolded) {
            const std::string_view base = kBaseLetters[character.codePoint - kFirstFolded];
            if (!base.empty()) {
                pending_ = base.substr(1);
                return kAsciiRanks[static_cast<unsigned char>(base.front())];
            }
        }
        return kBeyondAsciiRank + static_cast<int>(character.codePoint);
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::string_view pending_;  // the rest of a letter read as two, "ss" for "ß"
};

int compareNumbers(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int digits = a.compare(b);
    return digits < 0 ? -1 : digits > 0 ? 1 : 0;
}

// -1, 0 or 1 as a is before, level with or after b as a person reads them.
int naturalCompare(std::string_view a, std::string_view b) {
    PrimaryReader readerA(a), readerB(b);
    while (!readerA.atEnd() && !readerB.atEnd()) {
        if (readerA.atDigit() && readerB.atDigit()) {
            if (const int order = compareNumbers(readerA.takeNumber(), readerB.takeNumber()))
                return order;
            continue;
        }
        const int rankA = readerA.takeRank(), rankB = readerB.takeRank();
        if (rankA != rankB) return rankA < rankB ? -1 : 1;
    }
    if (!readerA.atEnd()) return 1;
    if (!readerB.atEnd()) return -1;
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

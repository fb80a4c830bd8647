#include "text/NaturalOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// Every part of a key is written as a unit of three bytes, most significant
// first, so that comparing keys byte by byte compares units by value; three
// bytes hold every rank, the highest being a stray byte's.
void appendUnit(std::string& key, std::uint32_t value) {
    key += static_cast<char>((value >> 16) & 0xFF);
    key += static_cast<char>((value >> 8) & 0xFF);
    key += static_cast<char>(value & 0xFF);
}

void appendRankOf(std::string& key, char letter) {
    appendUnit(key, static_cast<std::uint32_t>(kAsciiRanks[static_cast<unsigned char>(letter)]));
}

// A run of digits: the digit rank, which sets it apart from every other
// character, then its count of digits (leading zeros aside, which do not
// change a number) in four bytes, then the digits. Two numbers of the same
// count compare digit by digit; of different counts, the shorter is smaller.
std::size_t appendNumber(std::string& key, std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == '0') ++at;
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    const auto count = static_cast<std::uint32_t>(at - start);
    appendUnit(key, kDigitRank);
    for (const int shift : {24, 16, 8, 0}) key += static_cast<char>((count >> shift) & 0xFF);
    key.append(text.substr(start, at - start));
    return at;
}

// The character at `at`, an accented letter read as its base letter or
// letters; returns where the next one starts.
std::size_t appendCharacter(std::string& key, std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        appendUnit(key, static_cast<std::uint32_t>(kAsciiRanks[byte]));
        return at + 1;
    }
    const DecodedCharacter character = decodeUtf8(text, at);
    if (character.length == 0) {
        appendUnit(key, static_cast<std::uint32_t>(kStrayByteRank + byte));
        return at + 1;
    }
    if (character.codePoint >= kFirstFolded && character.codePoint < kEndFolded) {
        const std::string_view base = kBaseLetters[character.codePoint - kFirstFolded];
        if (!base.empty()) {
            for (const char letter : base) appendRankOf(key, letter);
            return at + character.length;
        }
    }
    appendUnit(key, static_cast<std::uint32_t>(kBeyondAsciiRank) + character.codePoint);
    return at + character.length;
}

// The name as the order reads it, written so that two keys compare byte by
// byte as their names do: a rank for each character and one part for each
// run of digits. A name whose key starts another's comes first.
std::string naturalKey(std::string_view name) {
    std::string key;
    key.reserve(name.size() * 3);
    for (std::size_t at = 0; at < name.size();)
        at = isDigit(name[at]) ? appendNumber(key, name, at) : appendCharacter(key, name, at);
    return key;
}

}  // namespace

bool naturalLess(std::string_view a, std::string_view b) {
    const int order = naturalKey(a).compare(naturalKey(b));
    return order != 0 ? order < 0 : a < b;
}

// A list of twenty thousand maps takes some three hundred thousand
// comparisons to sort: each name is read once into its key, and the
// comparisons compare bytes.
void sortNaturally(std::vector<std::string>& names) {
    struct Keyed {
        std::string key;
        std::string name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        std::string key = naturalKey(name);
        keyed.push_back({std::move(key), std::move(name)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].name);
}

/*
 * Parses the version from the first line of a converter's output and compares it with the minimum.
 * versionFromOutput takes numbers joined by dots and then letters. isOlderThanMinimum compares
 * number by number against kMinimumConverterVersion, which the same function parses once.
 */
#include "converter/ConverterVersion.h"

#include <algorithm>
#include <charconv>

namespace {

// More would not be a version but a number someone put there.
constexpr std::size_t kMostVersionDigits = 6;

std::string_view firstLine(std::string_view output) {
    const std::size_t end = output.find('\n');
    std::string_view line = output.substr(0, end);
    // Windows programs end their lines with CR LF; blanks around are no part of it.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::optional<unsigned> takeNumber(std::string_view& text) {
    std::size_t length = 0;
    while (length < text.size() && isDigit(text[length])) ++length;
    // Allowing six digits at most also keeps the value within unsigned, so from_chars cannot
    // overflow here.
    if (length == 0 || length > kMostVersionDigits) return std::nullopt;
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + length, value);
    text.remove_prefix(length);
    return value;
}

std::vector<unsigned> minimumNumbers() {
    return versionFromOutput(kMinimumConverterVersion)->numbers;
}

}  // namespace

std::optional<ConverterVersion> versionFromOutput(std::string_view output) {
    const std::string_view line = firstLine(output);
    std::string_view rest = line;
    ConverterVersion version;
    for (;;) {
        const std::optional<unsigned> number = takeNumber(rest);
        if (!number) return std::nullopt;
        version.numbers.push_back(*number);
        // Anything but a dot ends the numbers and is left for the letter suffix. "2.5." fails,
        // because the empty text after the last dot is no number.
        if (rest.empty() || rest.front() != '.') break;
        rest.remove_prefix(1);
    }
    // A lone number such as "1" is a count or a status, not a version.
    if (version.numbers.size() < 2) return std::nullopt;
    const std::size_t letters = std::find_if_not(rest.begin(), rest.end(), isLetter) - rest.begin();
    version.suffix = std::string(rest.substr(0, letters));
    // For "2.5.17n-git" the numbers are 2, 5 and 17, the rest is "n-git", and one letter starts
    // it. The text therefore keeps all but the last four characters: "2.5.17n".
    version.text = std::string(line.substr(0, line.size() - rest.size() + letters));
    return version;
}

bool isOlderThanMinimum(const ConverterVersion& version) {
    // Computed once, on the first call.
    static const std::vector<unsigned> minimum = minimumNumbers();
    const std::size_t count = std::max(version.numbers.size(), minimum.size());
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned ours = i < version.numbers.size() ? version.numbers[i] : 0;
        const unsigned least = i < minimum.size() ? minimum[i] : 0;
        // The first number that differs decides. 2.5.17 is not older than 2.5.6, since 17 > 6,
        // while 2.5 reads as 2.5.0 and is older.
        if (ours != least) return ours < least;
    }
    return false;
}

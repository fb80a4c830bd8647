/*
 * Reads the converter's usage texts. offersHelp looks for "-help" as a word of its own in the
 * output printed with no arguments. formatsFromHelp takes the single-word format names out of the
 * parenthesised list that follows "-format" in the help output.
 */
#include "converter/ConverterFormats.h"

#include <algorithm>

namespace {

constexpr std::string_view kHelpOption = "-help";
constexpr std::string_view kFormatOption = "-format";
constexpr std::string_view kListStart = "available:";
constexpr char kListEnd = ')';
constexpr char kItemSeparator = ',';

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// kHelpOption standing as a word of its own, not inside "-helpful".
bool containsWord(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool startsWord = at == 0 || isBlank(text[at - 1]);
        const bool endsWord = end == text.size() || !isNameCharacter(text[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

}  // namespace

bool offersHelp(std::string_view noArgumentOutput) {
    return containsWord(noArgumentOutput, kHelpOption);
}

std::vector<std::string> formatsFromHelp(std::string_view helpOutput) {
    const std::size_t option = helpOutput.find(kFormatOption);
    if (option == std::string_view::npos) return {};
    // The list start is searched for after "-format", and the closing parenthesis after the list
    // start, so an earlier parenthesis cannot cut the list short.
    const std::size_t start = helpOutput.find(kListStart, option);
    if (start == std::string_view::npos) return {};
    const std::size_t end = helpOutput.find(kListEnd, start);
    if (end == std::string_view::npos) return {};

    std::vector<std::string> formats;
    std::string_view list =
        helpOutput.substr(start + kListStart.size(), end - start - kListStart.size());
    while (!list.empty()) {
        const std::size_t separator = list.find(kItemSeparator);
        const std::string_view item = trimmed(list.substr(0, separator));
        // From " map, map_bp, or game names" this keeps "map" and "map_bp" and drops "or game
        // names", whose blanks are not name characters.
        if (!item.empty() && std::all_of(item.begin(), item.end(), isNameCharacter))
            formats.emplace_back(item);
        if (separator == std::string_view::npos) break;
        list.remove_prefix(separator + 1);
    }
    return formats;
}

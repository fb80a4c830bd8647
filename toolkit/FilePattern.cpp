/*
 * Splits a pattern at ";" into trimmed, lower-cased wildcards and tests a name against each in
 * turn until one matches. Blank parts are skipped, so an empty pattern holds no wildcard and
 * matches nothing. A wildcard made of "*" and then plain text is flagged when parsed and tested as
 * a case-insensitive ending; the rest go through a backtracking matcher.
 */
#include "FilePattern.h"

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "*" and "?" against a name, both lower-cased; "?" takes one byte, which is
// one character for the ASCII names maps and programs have.
bool wildcardMatches(std::string_view wildcard, std::string_view name) {
    // starW remembers the last "*" seen and starN the name position it was last tried from, so a
    // mismatch can retry with that star taking one more byte.
    std::size_t w = 0, n = 0, starW = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (w < wildcard.size() && (wildcard[w] == '?' || wildcard[w] == lowerAscii(name[n]))) {
            ++w;
            ++n;
        } else if (w < wildcard.size() && wildcard[w] == '*') {
            starW = w++;
            starN = n;
        } else if (starW != std::string_view::npos) {
            // For "*.bsp" against "a.bsp", "." fails against "a" at n 0, so the star takes "a" and
            // matching resumes at n 1.
            w = starW + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (w < wildcard.size() && wildcard[w] == '*') ++w;
    return w == wildcard.size();
}

// A folder can hold a hundred thousand names, each tested against the
// pattern: the usual wildcard is tested as the ending it stands for.
bool endsWithLowered(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        // The ending was lower-cased when parsed, so only the name's letters need lowering here.
        if (lowerAscii(tail[i]) != ending[i]) return false;
    }
    return true;
}

bool isEndingWildcard(std::string_view wildcard) {
    // A lone "*" has no ending to test and goes to the general matcher.
    return wildcard.size() > 1 && wildcard.front() == '*' &&
           wildcard.find_first_of("*?", 1) == std::string_view::npos;
}

}  // namespace

FilePattern::FilePattern(std::string_view pattern) {
    while (!pattern.empty()) {
        const std::size_t end = pattern.find(';');
        const std::string_view part = trimmed(pattern.substr(0, end));
        if (!part.empty()) {
            std::string wildcard(part);
            for (char& c : wildcard) c = lowerAscii(c);
            const bool isEnding = isEndingWildcard(wildcard);
            wildcards_.push_back({std::move(wildcard), isEnding});
        }
        if (end == std::string_view::npos) break;
        // Skips past the ";" so that the next part starts after it; a trailing ";" leaves nothing
        // and ends the loop.
        pattern.remove_prefix(end + 1);
    }
}

bool FilePattern::matches(std::string_view name) const {
    for (const Wildcard& wildcard : wildcards_) {
        const bool matched = wildcard.isEnding
                                 ? endsWithLowered(name, std::string_view(wildcard.text).substr(1))
                                 : wildcardMatches(wildcard.text, name);
        if (matched) return true;
    }
    return false;
}

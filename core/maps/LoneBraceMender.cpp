/*
 * Takes lone braces out of a .map in place. mendLoneBraces parses the file with readMapText and
 * goes on only when lone braces are its sole damage. withoutLoneBraces copies the text around each
 * span from braceSpan, and the result is written to a sibling temporary file that is renamed over
 * the .map.
 */
#include "maps/LoneBraceMender.h"

#include <filesystem>
#include <fstream>

#include "maps/WholeFile.h"
#include "text/Utf8Path.h"

namespace fs = std::filesystem;

namespace {

// Beside the .map, so that the rename stays on one disk; the name ends in
// neither .map nor .bsp, so no listing of maps ever shows it.
constexpr std::string_view kMendingSuffix = ".mending";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The bytes a lone brace takes: its whole line when the line holds nothing else.
std::pair<std::size_t, std::size_t> braceSpan(std::string_view text, std::size_t brace) {
    std::size_t begin = brace;
    while (begin > 0 && isBlank(text[begin - 1])) --begin;
    std::size_t end = brace + 1;
    while (end < text.size() && isBlank(text[end])) ++end;
    const bool startsLine = begin == 0 || text[begin - 1] == '\n';
    const bool endsLine = end == text.size() || text[end] == '\n';
    // A brace sharing its line takes only its own byte; a brace alone takes its indentation and
    // line end, e.g. in "a\n  {\nb" the brace at 4 gives begin 2, end 5, span {2, 6}.
    if (!startsLine || !endsLine) return {brace, brace + 1};
    return {begin, end < text.size() ? end + 1 : end};
}

bool writeAll(const fs::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the check flushes the buffer, so a write that fails on a full disk shows in
    // fail().
    file.close();
    return !file.fail();
}

}  // namespace

std::string withoutLoneBraces(std::string_view text, const std::vector<LoneBrace>& braces) {
    std::string mended;
    mended.reserve(text.size());
    // kept is where the next uncopied byte starts; braces must come in rising offset order, as the
    // parser records them.
    std::size_t kept = 0;
    for (const LoneBrace& brace : braces) {
        const auto [begin, end] = braceSpan(text, brace.offset);
        mended.append(text.substr(kept, begin - kept));
        kept = end;
    }
    mended.append(text.substr(kept));
    return mended;
}

MendResult mendLoneBraces(const std::string& path) {
    const fs::path mapPath = pathFromUtf8(path);
    const WholeFile file = readWholeFile(path);
    if (!file.failure.empty()) return {0, "the .map could not be read: " + file.failure};
    const MapContents map = readMapText(file.bytes);
    // A sound map needs no mend: removed is 0 and there is no failure.
    if (map.sound()) return {};
    if (!map.onlyLoneBraces())
        return {0, "the .map has other damage than unclosed brushes; it was left as it was"};

    std::error_code error;
    const fs::perms permissions = fs::status(mapPath, error).permissions();
    // Renaming would replace a read-only file all the same on most systems.
    if (error || (permissions & fs::perms::owner_write) == fs::perms::none)
        return {0, "the .map is read-only; it was left as it was"};

    fs::path temporary = mapPath;
    temporary += std::string(kMendingSuffix);
    if (!writeAll(temporary, withoutLoneBraces(file.bytes, map.loneBraces))) {
        fs::remove(temporary, error);
        return {0,
                "the mended .map could not be written (is the disk full?); it was left as it was"};
    }
    fs::permissions(temporary, permissions, error);
    fs::rename(temporary, mapPath, error);
    if (error) {
        // The message is taken first because remove below reuses error.
        const std::string reason = error.message();
        fs::remove(temporary, error);
        return {0, "the mended .map could not replace it (" + reason + "); it was left as it was"};
    }
    return {map.loneBraces.size(), {}};
}

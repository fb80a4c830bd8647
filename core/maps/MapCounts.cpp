#include "maps/MapCounts.h"

#include <array>
#include <cstring>
#include <fstream>

namespace {

constexpr std::size_t kReadChunk = 1 << 16;
constexpr std::string_view kPatchPrefix = "patchDef";  // patchDef2, patchDef3, patchDefWS, ...

// Tab, line feed, vertical tab, form feed, carriage return and blank: what
// the map parsers of the Quake family skip between words.
constexpr bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The characters that can matter at the start of a word. Everything else is
// passed over in one tight loop: most of a map is faces.
constexpr std::array<bool, 256> kMayMatter = [] {
    std::array<bool, 256> table{};
    for (char c : {'{', '}', '"', '/'}) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// Reads a map text word by word, the way the Quake family's parsers do: a
// word is what lies between spaces, a quoted value is one word whatever it
// holds, and "//" at the start of a word comments out the rest of the line.
class MapReader {
  public:
    explicit MapReader(std::string_view text)
        : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()) {}

    // Moves to the next brace that stands as a word of its own; false at the end.
    bool nextBrace(char& brace) {
        for (;;) {
            while (at_ < end_ && !kMayMatter[static_cast<unsigned char>(*at_)]) ++at_;
            if (at_ == end_) return false;
            const char* found = at_++;
            if (!startsWord(found)) continue;
            if (*found == '"') {
                skipQuoted();
            } else if (*found == '/') {
                if (at_ < end_ && *at_ == '/') skipLine();
            } else if (at_ == end_ || isSpace(*at_)) {
                brace = *found;
                return true;
            }
        }
    }

    // The next word, or an empty view at the end of the text.
    std::string_view nextWord() {
        for (;;) {
            while (at_ < end_ && isSpace(*at_)) ++at_;
            if (at_ == end_) return {};
            if (*at_ == '"') {
                ++at_;
                skipQuoted();
                continue;
            }
            if (end_ - at_ >= 2 && at_[0] == '/' && at_[1] == '/') {
                skipLine();
                continue;
            }
            const char* start = at_;
            while (at_ < end_ && !isSpace(*at_)) ++at_;
            return {start, static_cast<std::size_t>(at_ - start)};
        }
    }

  private:
    // A word starts after a space, at the start of the text, or right after a
    // quoted value.
    bool startsWord(const char* c) const {
        return c == begin_ || c == afterQuoted_ || isSpace(c[-1]);
    }

    // From just after the opening quote. A value runs to its closing quote;
    // q3map2 never writes a line break in one, so a damaged value ends at the
    // line's end rather than swallowing the rest of the map.
    void skipQuoted() {
        while (at_ < end_ && *at_ != '"' && *at_ != '\n') ++at_;
        if (at_ < end_ && *at_ == '"') ++at_;
        afterQuoted_ = at_;
    }

    void skipLine() {
        const void* lineEnd = std::memchr(at_, '\n', static_cast<std::size_t>(end_ - at_));
        at_ = lineEnd ? static_cast<const char*>(lineEnd) : end_;
    }

    const char* begin_;
    const char* at_;
    const char* end_;
    const char* afterQuoted_ = nullptr;
};

}  // namespace

MapCounts countMap(std::string_view text) {
    MapCounts counts;
    MapReader reader(text);
    std::size_t depth = 0;
    for (char brace; reader.nextBrace(brace);) {
        if (brace == '}') {
            if (depth > 0) --depth;
            continue;
        }
        if (depth == 0) {
            ++counts.entities;
        } else if (depth == 1) {
            // The word after a primitive's brace names its kind; a plain or
            // Valve 220 brush starts with its first face's "(" instead.
            const std::string_view kind = reader.nextWord();
            if (kind.starts_with(kPatchPrefix))
                ++counts.patches;
            else
                ++counts.brushes;
            if (kind == "{") ++depth;   // an unnamed block inside: keep the depth right
            if (kind == "}") continue;  // an empty brush closes at once
        }
        ++depth;
    }
    return counts;
}

MapCountsOrFailure countMapFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return {std::nullopt, error.message()};
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, "the file could not be opened"};

    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    char buffer[kReadChunk];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (file.bad()) return {std::nullopt, "the file could not be read to its end"};
    return {countMap(text), {}};
}

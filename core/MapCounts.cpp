#include "MapCounts.h"

#include <cstring>
#include <fstream>

namespace {

constexpr std::size_t kReadChunk = 1 << 16;
constexpr std::string_view kPatchPrefix = "patchDef";  // patchDef2, patchDef3, patchDefWS, ...

// Tab, line feed, vertical tab, form feed, carriage return and blank: what
// the map parsers of the Quake family skip between words.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Walks the words of the text: quoted values and comments are skipped whole.
class MapWords {
  public:
    explicit MapWords(std::string_view text) : text_(text) {}

    // The next word, or an empty view at the end of the text.
    std::string_view next() {
        for (;;) {
            while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
            if (at_ >= text_.size()) return {};
            if (text_[at_] == '"') {
                skipQuoted();
                continue;
            }
            if (text_.compare(at_, 2, "//") == 0) {
                skipLine();
                continue;
            }
            const std::size_t start = at_;
            while (at_ < text_.size() && !isSpace(text_[at_])) ++at_;
            return text_.substr(start, at_ - start);
        }
    }

  private:
    // A value runs to its closing quote; q3map2 never writes a line break in
    // one, so a damaged value ends at the line's end rather than swallowing
    // the rest of the map.
    void skipQuoted() {
        ++at_;
        while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\n') ++at_;
        if (at_ < text_.size() && text_[at_] == '"') ++at_;
    }

    void skipLine() {
        const void* end = std::memchr(text_.data() + at_, '\n', text_.size() - at_);
        at_ = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text_.data())
                  : text_.size();
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

MapCounts countMap(std::string_view text) {
    MapCounts counts;
    MapWords words(text);
    std::size_t depth = 0;
    for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
        if (word == "{") {
            if (depth == 0) {
                ++counts.entities;
            } else if (depth == 1) {
                // The word after a primitive's brace names its kind; a plain or
                // Valve 220 brush starts with its first face's "(" instead.
                word = words.next();
                if (word.starts_with(kPatchPrefix))
                    ++counts.patches;
                else
                    ++counts.brushes;
                if (word == "{")
                    ++depth;  // an unnamed block inside: keep the depth right
                else if (word == "}")
                    continue;  // an empty brush closes at once
            }
            ++depth;
        } else if (word == "}") {
            if (depth > 0) --depth;
        }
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

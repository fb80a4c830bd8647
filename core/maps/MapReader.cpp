#include "maps/MapReader.h"

#include <algorithm>
#include <cstring>

#include "maps/WholeFile.h"

namespace {

constexpr std::size_t kFewestFaces = 4;

// Where a brush stands: its entity, and its place among that entity's blocks.
struct BrushAt {
    std::size_t entity;
    std::size_t brush;
};
constexpr std::string_view kOriginTexture = "common/origin";
constexpr std::string_view kPatchPrefix = "patchDef";  // patchDef2, patchDef3, patchDefWS, ...
constexpr std::size_t kShownWordLength = 24;

// Leading groups in parentheses before a face's texture: three points (Quake 3
// and Valve 220 faces), three points and a texture matrix (brushDef), or a
// plane and a texture matrix (brushDef3).
constexpr int kPlainFaceGroups = 3;
constexpr int kBrushDefFaceGroups = 4;
constexpr int kBrushDef3FaceGroups = 2;

// What the map parsers of the Quake family skip between words.
constexpr bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

enum class TokenKind { End, OpenBrace, CloseBrace, OpenParen, CloseParen, Quoted, Word };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;  // a quoted value without its quotes
    std::size_t offset = 0;
};

// Words as the Quake family's parsers read them: what lies between spaces, a
// quoted value as one word whatever it holds, "//" at the start of a word
// commenting out the rest of the line.
class MapLexer {
  public:
    explicit MapLexer(std::string_view text) : text_(text) {}

    Token next() {
        for (;;) {
            while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
            if (at_ == text_.size()) return {TokenKind::End, {}, at_};
            const std::size_t start = at_;
            const char c = text_[at_];
            if (c == '"') return quoted();
            if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
                skipLine();
                continue;
            }
            while (at_ < text_.size() && !isSpace(text_[at_])) ++at_;
            const std::string_view word = text_.substr(start, at_ - start);
            return {word.size() == 1 ? kindOf(c) : TokenKind::Word, word, start};
        }
    }

    Token peek() {
        const std::size_t saved = at_;
        const Token token = next();
        at_ = saved;
        return token;
    }

    std::size_t size() const { return text_.size(); }

  private:
    static TokenKind kindOf(char c) {
        switch (c) {
            case '{':
                return TokenKind::OpenBrace;
            case '}':
                return TokenKind::CloseBrace;
            case '(':
                return TokenKind::OpenParen;
            case ')':
                return TokenKind::CloseParen;
            default:
                return TokenKind::Word;
        }
    }

    // q3map2 never writes a line break in a value, so a value left open ends
    // at its line rather than swallowing the rest of the map; it is then a
    // word of its own, which no place in a map accepts.
    Token quoted() {
        const std::size_t start = at_++;
        while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\n') ++at_;
        if (at_ < text_.size() && text_[at_] == '"') {
            ++at_;
            return {TokenKind::Quoted, text_.substr(start + 1, at_ - start - 2), start};
        }
        return {TokenKind::Word, text_.substr(start, at_ - start), start};
    }

    void skipLine() {
        const void* lineEnd = std::memchr(text_.data() + at_, '\n', text_.size() - at_);
        at_ = lineEnd ? static_cast<std::size_t>(static_cast<const char*>(lineEnd) - text_.data())
                      : text_.size();
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

bool isOriginTexture(std::string_view texture) {
    return texture.size() == kOriginTexture.size() &&
           std::equal(texture.begin(), texture.end(), kOriginTexture.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

std::string shown(const Token& token) {
    if (token.kind == TokenKind::Quoted) return "a quoted \"" + std::string(token.text) + "\"";
    std::string word(token.text.substr(0, kShownWordLength));
    // Zero bytes (what a crash or a full disk can leave) and other control characters.
    for (char& c : word)
        if (static_cast<unsigned char>(c) < ' ') c = '?';
    if (token.text.size() > kShownWordLength) word += "...";
    return "\"" + word + "\"";
}

class MapParser {
  public:
    explicit MapParser(std::string_view text) : lexer_(text), text_(text) {}

    MapContents read() {
        for (Token token = lexer_.next(); token.kind != TokenKind::End; token = lexer_.next()) {
            if (token.kind != TokenKind::OpenBrace) {
                fail(token.offset, (map_.entities.empty() ? "text before the first entity: "
                                                          : "text after the last entity: ") +
                                       shown(token));
                break;
            }
            if (!entity()) break;
        }
        numberLines();
        return std::move(map_);
    }

  private:
    // How a block inside an entity ended.
    enum class BlockEnd { Closed, ClosedItsEntity, Stop };

    bool entity() {
        const std::size_t index = map_.entities.size();
        map_.entities.emplace_back();
        std::size_t block = 0;
        for (;;) {
            const Token token = lexer_.next();
            switch (token.kind) {
                case TokenKind::CloseBrace:
                    return true;
                case TokenKind::Quoted:
                    if (!keyAndValue(index, token)) return false;
                    break;
                case TokenKind::OpenBrace:
                    switch (primitive(index, block, token)) {
                        case BlockEnd::Closed:
                            break;
                        case BlockEnd::ClosedItsEntity:
                            return true;
                        case BlockEnd::Stop:
                            return false;
                    }
                    break;
                case TokenKind::End:
                    cutOff("entity " + std::to_string(index));
                    return false;
                default:
                    fail(token.offset,
                         "unexpected " + shown(token) + " in entity " + std::to_string(index));
                    return false;
            }
        }
    }

    bool keyAndValue(std::size_t index, const Token& key) {
        const Token value = lexer_.next();
        if (value.kind == TokenKind::End) {
            cutOff("entity " + std::to_string(index));
            return false;
        }
        if (value.kind != TokenKind::Quoted) {
            fail(key.offset, "the key \"" + std::string(key.text) + "\" of entity " +
                                 std::to_string(index) + " has no value");
            return false;
        }
        if (key.text == "classname") map_.entities[index].classname = value.text;
        return true;
    }

    // One brush or patch, from its opening brace; block counts the entity's blocks so far.
    BlockEnd primitive(std::size_t entity, std::size_t& block, Token open) {
        Token first = lexer_.next();
        // Braces right after the opening one: the opening one stands alone.
        while (first.kind == TokenKind::OpenBrace ||
               (first.kind == TokenKind::CloseBrace && closesTheEntity())) {
            map_.loneBraces.push_back({entity, block++, open.offset, 0});
            if (first.kind == TokenKind::CloseBrace) return BlockEnd::ClosedItsEntity;
            open = first;
            first = lexer_.next();
        }
        const std::string where =
            "brush " + std::to_string(block) + " of entity " + std::to_string(entity);
        MapEntity& counts = map_.entities[entity];
        const BrushAt at{entity, block++};
        switch (first.kind) {
            case TokenKind::OpenParen:
                return faces(first, kPlainFaceGroups, open, at, where, counts);
            case TokenKind::CloseBrace:
                fail(open.offset, where + " has no faces");
                return BlockEnd::Stop;
            case TokenKind::End:
                cutOff(where);
                return BlockEnd::Stop;
            case TokenKind::Word:
                if (first.text.starts_with(kPatchPrefix)) return patch(where, counts);
                if (first.text == "brushDef" || first.text == "brushDef3") {
                    const int groups =
                        first.text == "brushDef" ? kBrushDefFaceGroups : kBrushDef3FaceGroups;
                    if (!expectOpenBrace(where)) return BlockEnd::Stop;
                    if (faces(lexer_.next(), groups, open, at, where, counts) != BlockEnd::Closed)
                        return BlockEnd::Stop;
                    return expectCloseBrace(where) ? BlockEnd::Closed : BlockEnd::Stop;
                }
                break;
            default:
                break;
        }
        fail(first.offset, "unexpected " + shown(first) + " in " + where);
        return BlockEnd::Stop;
    }

    // After "{ }" in an entity: q3map2 2.5.17 writes a brush it cannot rebuild
    // as a lone opening brace, and when that brush was the entity's last, the
    // entity's own closing brace follows. That reading holds when what comes
    // next is the end of the text or the start of another entity (a brace and
    // a key, or an empty entity); anything else makes it an empty brush.
    bool closesTheEntity() {
        MapLexer ahead = lexer_;
        const Token next = ahead.next();
        if (next.kind == TokenKind::End) return true;
        if (next.kind != TokenKind::OpenBrace) return false;
        const TokenKind after = ahead.next().kind;
        return after == TokenKind::Quoted || after == TokenKind::CloseBrace;
    }

    // A brush's faces from its first token up to and with its closing brace.
    BlockEnd faces(Token token, int groups, const Token& open, BrushAt at, const std::string& where,
                   MapEntity& counts) {
        std::size_t faceCount = 0;
        bool allOrigin = true;
        for (;;) {
            if (token.kind == TokenKind::CloseBrace) break;
            if (token.kind == TokenKind::End) return cutOff(where);
            if (token.kind != TokenKind::OpenParen) return unexpected(token, where);
            for (int group = 0; group < groups; ++group) {
                if (group > 0) token = lexer_.next();
                if (token.kind == TokenKind::End) return cutOff(where);
                if (token.kind != TokenKind::OpenParen) return unexpected(token, where);
                if (!parenthesized(where)) return BlockEnd::Stop;
            }
            const Token texture = lexer_.next();
            if (texture.kind == TokenKind::End) return cutOff(where);
            if (texture.kind != TokenKind::Word) return unexpected(texture, where);
            ++faceCount;
            allOrigin = allOrigin && isOriginTexture(texture.text);
            // The texture's alignment, and the content flags: words up to the next face.
            do token = lexer_.next();
            while (token.kind == TokenKind::Word);
        }
        if (faceCount < kFewestFaces) {
            map_.thinBrushes.push_back({at.entity, at.brush, faceCount, open.offset, 0});
            ++counts.thinBrushes;
            return BlockEnd::Closed;
        }
        ++(allOrigin ? counts.originBrushes : counts.brushes);
        return BlockEnd::Closed;
    }

    // From just after an opening parenthesis to its closing one, with any nested inside.
    bool parenthesized(const std::string& where) {
        for (int depth = 1; depth > 0;) {
            const Token token = lexer_.next();
            switch (token.kind) {
                case TokenKind::OpenParen:
                    ++depth;
                    break;
                case TokenKind::CloseParen:
                    --depth;
                    break;
                case TokenKind::Word:
                    break;
                case TokenKind::End:
                    cutOff(where);
                    return false;
                default:
                    unexpected(token, where);
                    return false;
            }
        }
        return true;
    }

    BlockEnd patch(const std::string& where, MapEntity& counts) {
        if (!expectOpenBrace(where)) return BlockEnd::Stop;
        for (Token token = lexer_.next(); token.kind != TokenKind::CloseBrace;
             token = lexer_.next()) {
            if (token.kind == TokenKind::End) return cutOff(where);
            if (token.kind != TokenKind::Word && token.kind != TokenKind::OpenParen &&
                token.kind != TokenKind::CloseParen)
                return unexpected(token, where);
        }
        if (!expectCloseBrace(where)) return BlockEnd::Stop;
        ++counts.patches;
        return BlockEnd::Closed;
    }

    bool expectOpenBrace(const std::string& where) { return expect(TokenKind::OpenBrace, where); }
    bool expectCloseBrace(const std::string& where) { return expect(TokenKind::CloseBrace, where); }

    bool expect(TokenKind kind, const std::string& where) {
        const Token token = lexer_.next();
        if (token.kind == kind) return true;
        if (token.kind == TokenKind::End)
            cutOff(where);
        else
            unexpected(token, where);
        return false;
    }

    BlockEnd unexpected(const Token& token, const std::string& where) {
        fail(token.offset, "unexpected " + shown(token) + " in " + where);
        return BlockEnd::Stop;
    }

    BlockEnd cutOff(const std::string& where) {
        map_.cutOff = true;
        fail(lexer_.size(), "the file ends inside " + where);
        return BlockEnd::Stop;
    }

    void fail(std::size_t offset, std::string text) {
        map_.fault = MapFault{std::move(text), offset, 0};
    }

    // Lines are counted once, at the end, in one pass as far as the last
    // place named: reading stops at the fault, so it comes last.
    void numberLines() {
        std::size_t line = 1;
        std::size_t counted = 0;
        const auto lineAt = [&](std::size_t offset) {
            line += static_cast<std::size_t>(
                std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted),
                           text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
            counted = offset;
            return line;
        };
        std::vector<std::pair<std::size_t, std::size_t*>> places;
        for (LoneBrace& brace : map_.loneBraces) places.emplace_back(brace.offset, &brace.line);
        for (ThinBrush& brush : map_.thinBrushes) places.emplace_back(brush.offset, &brush.line);
        if (map_.fault) places.emplace_back(map_.fault->offset, &map_.fault->line);
        std::stable_sort(places.begin(), places.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [offset, lineField] : places) *lineField = lineAt(offset);
    }

    MapLexer lexer_;
    std::string_view text_;
    MapContents map_;
};

}  // namespace

MapContents readMapText(std::string_view text) {
    return MapParser(text).read();
}

MapContents readMapFile(const std::string& path) {
    const WholeFile file = readWholeFile(path);
    if (!file.failure.empty()) {
        MapContents contents;
        contents.failure = file.failure;
        return contents;
    }
    return readMapText(file.bytes);
}

#include "CaptionElide.h"

#include <vector>

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Where each character of the UTF-8 text starts, and its end.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (startsCharacter(text[i])) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// The first half of the kept characters from the start, the rest from the end.
std::string keepCharacters(const std::string& text, const std::vector<std::size_t>& starts,
                           std::size_t kept) {
    const std::size_t count = starts.size() - 1;
    const std::size_t head = (kept + 1) / 2;
    return text.substr(0, starts[head]) + kEllipsis + text.substr(starts[count - (kept - head)]);
}

std::string elideCharacters(const std::string& text,
                            const std::function<bool(const std::string&)>& fits) {
    const std::vector<std::size_t> starts = characterStarts(text);
    std::size_t low = 0;  // kept characters known to fit (none always stands)
    std::size_t high = starts.size() - 1;
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        if (fits(keepCharacters(text, starts, middle)))
            low = middle;
        else
            high = middle;
    }
    return keepCharacters(text, starts, low);
}

}  // namespace

std::string elideMiddle(const std::string& caption,
                        const std::function<bool(const std::string& text)>& fits) {
    if (fits(caption)) return caption;
    std::vector<std::size_t> separators;
    for (std::size_t i = 0; i < caption.size(); ++i)
        if (isSeparator(caption[i])) separators.push_back(i);
    // Whole folders can go only where there is one between the start and the name.
    if (separators.size() < 2) return elideCharacters(caption, fits);

    // The start up to separator head, the end from separator tail on: the
    // start takes as many folders as fit (they say which game), then the end.
    std::size_t head = 0;
    std::size_t tail = separators.size() - 1;
    const auto joined = [&](std::size_t h, std::size_t t) {
        return caption.substr(0, separators[h] + 1) + kEllipsis + caption.substr(separators[t]);
    };
    if (!fits(joined(head, tail))) return elideCharacters(caption, fits);
    while (tail - head > 1 && fits(joined(head + 1, tail))) ++head;
    while (tail - head > 1 && fits(joined(head, tail - 1))) --tail;
    return joined(head, tail);
}

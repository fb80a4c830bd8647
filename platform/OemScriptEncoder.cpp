#include "OemScriptEncoder.h"

#include <windows.h>

#include <climits>

#include "WindowsText.h"

std::optional<std::string> OemScriptEncoder::encode(std::string_view utf8) const {
    const std::optional<std::wstring> wide = wideFromUtf8(utf8);
    if (!wide) return std::nullopt;
    if (wide->empty()) return std::string();
    // With UTF-8 as the system's code page every character can be written, and
    // the API refuses the "default character used" flag for it.
    if (GetOEMCP() == CP_UTF8) return std::string(utf8);
    if (wide->size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;

    const int wideLength = static_cast<int>(wide->size());
    // Without WC_NO_BEST_FIT_CHARS an "é" missing from the code page would
    // quietly become "e" and the script would name a file that does not exist.
    const int length = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide->data(), wideLength,
                                           nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::nullopt;
    std::string encoded(static_cast<std::size_t>(length), '\0');
    BOOL usedDefaultChar = FALSE;
    if (WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide->data(), wideLength,
                            encoded.data(), length, nullptr, &usedDefaultChar) != length ||
        usedDefaultChar) {
        return std::nullopt;
    }
    return encoded;
}

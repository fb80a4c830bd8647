/*
 * Converts text between the program's UTF-8 and the UTF-16 the Win32 API uses, and turns the
 * thread's last error code into readable UTF-8. Each conversion calls the API twice: once with no
 * buffer to learn the length, then again to fill a string of exactly that size.
 */
#include "WindowsText.h"

#include <windows.h>

#include <climits>

std::optional<std::wstring> wideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) return std::wstring();
    // The API takes lengths as int, so longer input cannot be passed and is refused rather than
    // cut short.
    if (utf8.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const int utf8Length = static_cast<int>(utf8.size());
    // With an explicit length, no terminating null is counted, so the result holds no trailing
    // L'\0'; MB_ERR_INVALID_CHARS makes bad bytes fail instead of becoming U+FFFD.
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), utf8Length, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), utf8Length, wide.data(),
                            length) != length) {
        return std::nullopt;
    }
    return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    if (wide.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int wideLength = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, text.data(), size, nullptr, nullptr);
    return text;
}

std::string lastErrorText() {
    // Read before anything else, since the calls below could change the thread's last error.
    const DWORD error = GetLastError();
    wchar_t* message = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the pointer passed, hence the cast; LocalFree below releases it.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::string text;
    if (length > 0 && message != nullptr) text = utf8FromWide(std::wstring_view(message, length));
    if (message != nullptr) LocalFree(message);
    // System messages end in a line break, removed here so the text fits inside a sentence.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    // With no system text the code number is given instead, for example "error 5".
    if (text.empty()) text = "error " + std::to_string(error);
    return text;
}

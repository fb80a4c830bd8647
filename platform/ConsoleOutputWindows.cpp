#include <windows.h>

#include <string>

#include "ConsoleOutput.h"

namespace {

bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A program built for the windows subsystem starts with no console: its
// standard handles are set only when the caller redirected them ("> out.txt",
// a pipe). Otherwise it borrows the console of the command prompt it was
// started from.
HANDLE consoleHandle(ConsoleStream stream) {
    HANDLE handle =
        GetStdHandle(stream == ConsoleStream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (usable(handle)) {
        return handle;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
        return INVALID_HANDLE_VALUE;  // started from Explorer: nobody to read it
    }
    // ERROR_ACCESS_DENIED: already attached, by an earlier call.
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// Windows text: CR LF line ends, for a console and a redirected file alike.
std::string withWindowsLineEnds(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}

}  // namespace

bool writeToConsole(std::string_view text, ConsoleStream stream) {
    HANDLE handle = consoleHandle(stream);
    if (!usable(handle)) {
        return false;
    }
    const std::string converted = withWindowsLineEnds(text);
    DWORD written = 0;
    return WriteFile(handle, converted.data(), static_cast<DWORD>(converted.size()), &written,
                     nullptr) &&
           written == converted.size();
}

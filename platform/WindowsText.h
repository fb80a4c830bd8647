#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-16 for the Win32 API from the program's UTF-8; nothing when the bytes are
// not valid UTF-8.
std::optional<std::wstring> wideFromUtf8(std::string_view utf8);

// The program's UTF-8 from the Win32 API's UTF-16; an unpaired surrogate
// becomes U+FFFD.
std::string utf8FromWide(std::wstring_view wide);

// The system's description of GetLastError(), in UTF-8.
std::string lastErrorText();

#pragma once

#include <string>
#include <string_view>

// Whether the bytes are UTF-8 text: every character in its shortest form,
// none beyond U+10FFFF and no UTF-16 surrogate. A file name on Linux is bytes
// and need not be.
bool isUtf8Text(std::string_view bytes);

// The bytes as UTF-8 text, with each byte that is no part of a character
// replaced by U+FFFD, the mark a person recognises as "cannot be shown".
std::string withUnreadableBytesReplaced(std::string_view bytes);

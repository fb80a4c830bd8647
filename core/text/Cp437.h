#pragma once

#include <string>
#include <string_view>

// Text in IBM code page 437, the encoding of zip entry names not marked as
// UTF-8, as UTF-8. ASCII passes unchanged.
std::string cp437ToUtf8(std::string_view text);

#pragma once

#include <functional>
#include <istream>

// Reads one key, as "Press any key" means it: everything one press sends. An
// arrow or function key sends an escape sequence (ESC [ A), Alt+key sends ESC
// and the key, and a character such as é sends two to four UTF-8 bytes; each
// is read whole, so that none of its bytes is left to answer the next
// question. CR LF is one Enter. `moreWaiting` tells whether another byte has
// already arrived: a key's bytes come together, while a lone Escape is
// followed by nothing. False when the input ended before any key.
bool readKey(std::istream& input, const std::function<bool()>& moreWaiting);

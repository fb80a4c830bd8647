#pragma once

#include <string_view>

enum class ConsoleStream { Output, Error };

// Writes text for a person at a command prompt, with no window and no display:
// the program's --help and --version. On Windows the program has no console
// of its own, so it writes to where its output was redirected or, failing
// that, to the console of the command prompt it was started from. False when
// the text could not be written (a full disk, a closed pipe, no console).
bool writeToConsole(std::string_view text, ConsoleStream stream);

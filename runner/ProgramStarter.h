#pragma once

#include <optional>
#include <string>
#include <vector>

// Runs a program directly, never through a shell, with the runner's own
// input, output and error, and waits for it to end. arguments[0] is the
// program: a path, or a name looked up on the PATH. Nothing when it ran
// (whatever its exit status), otherwise a message naming the program.
std::optional<std::string> startProgramAndWait(const std::vector<std::string>& arguments);

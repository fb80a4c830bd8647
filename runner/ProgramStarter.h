#pragma once

#include <optional>
#include <string>
#include <vector>

// How a program line ended.
struct ProgramEnd {
    std::optional<std::string> notStarted;  // why it could not start, naming the program
    int exitStatus = 0;                     // when it exited
    int signal = 0;                         // when a signal ended it
};

// Runs a program directly, never through a shell, with the runner's own
// input, output and error, and waits for it to end. arguments[0] is the
// program: a path, or a name looked up on the PATH.
ProgramEnd startProgramAndWait(const std::vector<std::string>& arguments);

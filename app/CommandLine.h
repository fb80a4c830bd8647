#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program answers on its command line without opening a window:
// --help, --version, and --verify, which checks a .map against its .bsp.
struct CommandLineAnswer {
    std::string text;
    bool isError = false;  // goes to the error stream
    int exitCode = 0;
};

// The answer to the arguments after the program's name, or nothing when the
// program should open its windows. Single-dash arguments are left to the window
// toolkit (Qt takes -platform, -style, ...).
std::optional<CommandLineAnswer> answerCommandLine(const std::vector<std::string>& arguments);

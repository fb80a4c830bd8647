#include "CommandLine.h"

#include "settings/Version.h"

namespace {

constexpr const char* kProgramName = "corvane-bsp-decompiler";
// As other command-line tools: 2 is a usage error.
constexpr int kUsageError = 2;

std::string helpText() {
    return std::string("Usage: ") + kProgramName + R"( [OPTION]
Turns compiled Quake 3, RTCW and Enemy Territory maps (.bsp) back into map
source (.map) with q3map2. Without an option it opens its window.

  --help       show this help and exit
  --version    show the version and exit
)";
}

std::string versionText() {
    return std::string(kProductName) + " " + kVersionText + "\n";
}

bool isLongOption(const std::string& argument) {
    return argument.size() > 2 && argument.starts_with("--");
}

}  // namespace

std::optional<CommandLineAnswer> answerCommandLine(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            return CommandLineAnswer{helpText()};
        }
        if (argument == "--version") {
            return CommandLineAnswer{versionText()};
        }
    }
    for (const std::string& argument : arguments) {
        if (isLongOption(argument)) {
            return CommandLineAnswer{std::string(kProgramName) + ": unknown option '" + argument +
                                         "'\nTry '" + kProgramName + " --help'.\n",
                                     true, kUsageError};
        }
    }
    return std::nullopt;
}

/*
 * Decides, from the arguments after the program's name, whether the program answers on the console
 * or opens its window. answerCommandLine looks for --help, -h and --version first, wherever they
 * stand, so they win over everything else. With --verify present it rejects any other long option,
 * then verify splits the rest into two files and the --mend flag and turns checkMapFiles's verdict
 * into an exit code. Without --verify, --mend and any other long option are usage errors, while
 * single-dash arguments and plain words fall through to the window.
 */
#include "CommandLine.h"

#include "maps/MapCheck.h"
#include "settings/Version.h"

namespace {

constexpr const char* kProgramName = "corvane-bsp-decompiler";
// As other command-line tools: 2 is a usage error.
constexpr int kUsageError = 2;
// What --verify exits with: all came back, something is missing, the .map is
// damaged or a file cannot be read.
constexpr int kVerifiedComplete = 0;
constexpr int kVerifiedIncomplete = 1;
constexpr int kVerifiedBroken = 2;

std::string helpText() {
    return std::string("Usage: ") + kProgramName + R"( [OPTION]
       corvane-bsp-decompiler --verify MAP.bsp MAP.map [--mend]
Turns compiled Quake 3, RTCW and Enemy Territory maps (.bsp) back into map
source (.map) with q3map2. Without an option it opens its window.

  --verify MAP.bsp MAP.map
               check a .map against the .bsp it came from: print what came
               back, then each entity that differs; exit 0 when all of it
               came back, 1 when something is missing, 2 when the .map is
               damaged or a file cannot be read
  --mend       with --verify: first remove the unclosed brushes that
               q3map2 2.5.17 writes for brushes it cannot rebuild, in place
  --help       show this help and exit
  --version    show the version and exit
)";
}

// The message names the program and points to --help; it goes to the error stream with exit code
// 2.
CommandLineAnswer usageError(const std::string& what) {
    return {std::string(kProgramName) + ": " + what + "\nTry '" + kProgramName + " --help'.\n",
            true, kUsageError};
}

// Damaged, CutOff and Unreadable all break out to the shared return of 2, as does any value the
// switch does not name.
int exitCodeOf(MapVerdictKind kind) {
    switch (kind) {
        case MapVerdictKind::Complete:
            return kVerifiedComplete;
        case MapVerdictKind::Incomplete:
            return kVerifiedIncomplete;
        case MapVerdictKind::Damaged:
        case MapVerdictKind::CutOff:
        case MapVerdictKind::Unreadable:
            break;
    }
    return kVerifiedBroken;
}

// --verify MAP.bsp MAP.map [--mend], in any order after --verify's own two.
CommandLineAnswer verify(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    bool mend = false;
    // Every argument that is neither --verify nor --mend counts as a file, so order among the
    // files matters: "x.bsp --mend y.map" gives .bsp x.bsp, .map y.map and mend on.
    for (const std::string& argument : arguments) {
        if (argument == "--mend")
            mend = true;
        else if (argument != "--verify")
            files.push_back(argument);
    }
    // Checked before either file is opened; a third path or a missing one stops here.
    if (files.size() != 2) return usageError("--verify takes a .bsp and the .map made from it");
    const MapVerdict verdict = checkMapFiles(
        files[0], files[1], mend ? MendPolicy::MendLoneBraces : MendPolicy::LeaveAsWritten);
    // Not an error answer even for exit codes 1 and 2: the verdict's detail goes to standard
    // output.
    return {verdict.detail() + "\n", false, exitCodeOf(verdict.kind)};
}

bool contains(const std::vector<std::string>& arguments, const char* wanted) {
    for (const std::string& argument : arguments)
        if (argument == wanted) return true;
    return false;
}

std::string versionText() {
    return std::string(kProductName) + " " + kVersionText + "\n";
}

bool isLongOption(const std::string& argument) {
    // The length test keeps a bare "--" from counting as an option.
    return argument.size() > 2 && argument.starts_with("--");
}

}  // namespace

std::optional<CommandLineAnswer> answerCommandLine(const std::vector<std::string>& arguments) {
    // Searched across the whole list first, so "--verify a.bsp --help" prints help, and the first
    // of the two found wins: "--version --help" prints the version.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            return CommandLineAnswer{helpText()};
        }
        if (argument == "--version") {
            return CommandLineAnswer{versionText()};
        }
    }
    if (contains(arguments, "--verify")) {
        // Runs before any file is touched: "--verify a.bsp b.map --quiet" answers unknown option
        // '--quiet' instead of checking.
        for (const std::string& argument : arguments)
            if (isLongOption(argument) && argument != "--verify" && argument != "--mend")
                return usageError("unknown option '" + argument + "'");
        return verify(arguments);
    }
    if (contains(arguments, "--mend")) return usageError("--mend goes with --verify");
    for (const std::string& argument : arguments) {
        if (isLongOption(argument)) return usageError("unknown option '" + argument + "'");
    }
    // Nothing to answer: the caller opens the window and the toolkit sees the single-dash
    // arguments.
    return std::nullopt;
}

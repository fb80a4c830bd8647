#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "converter/ConverterVersion.h"
#include "converter/ProgramRunner.h"
#include "settings/OutputFormat.h"
#include "settings/ProgramState.h"

// How long the converter may take to print its banner or its help.
inline constexpr std::chrono::milliseconds kConverterCheckLimit{5000};

// What the program learnt by running the chosen converter.
struct ConverterCheck {
    enum class Outcome {
        Usable,      // a version of 2.5.6 or later
        TooOld,      // a version below 2.5.6
        NoVersion,   // it ran, but its first line is no version
        NotStarted,  // it could not be started
        Hung,        // it did not end within the limit and was ended
        Stopped,     // the check was called off; nothing was learnt
    };
    Outcome outcome = Outcome::Stopped;
    std::optional<ConverterVersion> version;
    std::vector<std::string> formats;  // of ours, the ones it writes; at least the plain one
    std::string failure;               // why it did not start
    std::chrono::milliseconds limit = kConverterCheckLimit;
};

// Runs the converter with no arguments and reads the version from its first
// line; a build whose usage points to -help is then asked "-help convert" for
// the formats it writes. Blocks until both have ended or the limit has passed.
ConverterCheck checkConverter(ProgramRunner& runner, const std::string& q3map,
                              std::chrono::milliseconds limit, std::stop_token stop = {});

// Takes in what a check learnt: the formats the converter writes, and the
// chosen format turned back to the plain one when it is not among them. A
// check that was called off changes nothing.
FormatChoice adoptConverterCheck(ProgramState& state, const ConverterCheck& check);

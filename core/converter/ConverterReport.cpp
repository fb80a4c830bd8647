/*
 * Turns a converter check into the line shown to the user. A usable converter gets its version and
 * formats, a failed check gets a warning that names the trouble and what to do, and a check that
 * was called off gets nothing.
 */
#include "converter/ConverterReport.h"

#include <cstdio>

namespace {

using Outcome = ConverterCheck::Outcome;

constexpr const char* kChooseAnother = "Choose q3map2 (version 2.5.6 or later) in this window.";

// Items are joined with a comma and a space: {"map", "map_bp"} gives "map, map_bp".
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += ", ";
        text += item;
    }
    return text;
}

// "5 seconds", or "0.3 seconds" for a limit below a second.
std::string secondsText(std::chrono::milliseconds limit) {
    const long long ms = limit.count();
    // 5000 ms gives "5 seconds", 1000 ms gives "1 second", and 300 ms gives "0.3 seconds".
    char text[32];
    if (ms % 1000 == 0)
        std::snprintf(text, sizeof text, "%lld second%s", ms / 1000, ms == 1000 ? "" : "s");
    else
        std::snprintf(text, sizeof text, "%.1f seconds", static_cast<double>(ms) / 1000);
    return text;
}

}  // namespace

std::string converterReportText(const ConverterCheck& check) {
    switch (check.outcome) {
        case Outcome::Usable:
            // checkConverter sets Usable and TooOld only after it has found a version, so version
            // holds a value here.
            return "q3map2 " + check.version->text + ": writes " + joined(check.formats);
        case Outcome::TooOld:
            return "Warning: q3map2 " + check.version->text +
                   " is too old to decompile maps; version " + kMinimumConverterVersion +
                   " or later is needed. Choose a newer q3map2 in this window.";
        case Outcome::NoVersion:
            return std::string(
                       "Warning: this program did not print a q3map2 version, so it may "
                       "not be q3map2. ") +
                   kChooseAnother;
        case Outcome::NotStarted:
            return "Warning: the program could not be started (" + check.failure +
                   "). Check that the file is there and is a program, or " +
                   "choose q3map2 (version 2.5.6 or later) in this window.";
        case Outcome::Hung:
            return "Warning: the program did not finish within " + secondsText(check.limit) +
                   " and was ended. " + kChooseAnother;
        case Outcome::Stopped:
            return {};
    }
    // Reached only for a value that is none of the enumerators.
    return {};
}

bool isConverterWarning(const ConverterCheck& check) {
    // Stopped is left out as well as Usable, since its text is empty.
    return check.outcome != Outcome::Usable && check.outcome != Outcome::Stopped;
}

std::string formatTurnedBackText(std::string_view oldFormat, std::string_view newFormat) {
    return "This q3map2 cannot write " + std::string(oldFormat) + ": the output format is now " +
           std::string(newFormat) + ".";
}

/*
 * Runs the chosen converter once with no arguments to learn its version. When its usage mentions
 * -help, it runs it again with "-help convert" to learn the formats it writes. adoptConverterCheck
 * then stores those formats in the program state and lets formatForConverter settle the output
 * format.
 */
#include "converter/ConverterCheck.h"

#include "converter/ConverterFormats.h"
#include "settings/OutputFormat.h"

namespace {

using Ending = ProgramOutput::Ending;
using Outcome = ConverterCheck::Outcome;

const std::vector<std::string> kHelpConvert = {"-help", "convert"};

// Every ending other than not starting and timing out counts as Stopped, and that includes a run
// that was called off.
Outcome outcomeOfFailedRun(Ending ending) {
    switch (ending) {
        case Ending::NotStarted:
            return Outcome::NotStarted;
        case Ending::TimedOut:
            return Outcome::Hung;
        default:
            return Outcome::Stopped;
    }
}

}  // namespace

ConverterCheck checkConverter(ProgramRunner& runner, const std::string& q3map,
                              std::chrono::milliseconds limit, std::stop_token stop) {
    ConverterCheck check;
    check.limit = limit;
    // The formats begin as writableFormats of an empty list and stay so unless the help run exits.
    check.formats = writableFormats({});
    if (q3map.empty()) {
        check.outcome = Outcome::NotStarted;
        check.failure = "no program is chosen";
        return check;
    }

    const ProgramOutput banner = runner.run(q3map, {}, limit, stop);
    if (banner.ending != Ending::Exited) {
        check.outcome = outcomeOfFailedRun(banner.ending);
        check.failure = banner.failure;
        return check;
    }
    check.version = versionFromOutput(banner.text);
    if (!check.version) {
        check.outcome = Outcome::NoVersion;
        return check;
    }
    // A version that is too old still goes on to the help run, so its formats are learnt as well.
    check.outcome = isOlderThanMinimum(*check.version) ? Outcome::TooOld : Outcome::Usable;

    if (!offersHelp(banner.text)) return check;
    const ProgramOutput help = runner.run(q3map, kHelpConvert, limit, stop);
    // Calling off the help run replaces the version's outcome too.
    if (help.ending == Ending::Stopped) {
        check.outcome = Outcome::Stopped;
        return check;
    }
    // A help that fails or hangs lists nothing: the plain format is all that is sure.
    if (help.ending == Ending::Exited) check.formats = writableFormats(formatsFromHelp(help.text));
    return check;
}

FormatChoice adoptConverterCheck(ProgramState& state, const ConverterCheck& check) {
    // A check that was called off leaves the state untouched and hands back the current format.
    if (check.outcome == Outcome::Stopped) return {state.format, false};
    state.converterFormats = check.formats;
    FormatChoice choice = formatForConverter(state.format, check.formats);
    state.format = choice.format;
    return choice;
}

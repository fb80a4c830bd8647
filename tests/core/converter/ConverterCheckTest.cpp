/*
 * Tests how a chosen q3map2 program is checked. Its version comes from the first line of the
 * banner it prints with no arguments, and its formats come from the -format list of "-help
 * convert". The outcome becomes a report line and may change the chosen output format.
 * ScriptedRunner answers each argument list from a table instead of starting processes, and
 * records the program, arguments and time limit of every run. This lets the tests check which runs
 * checkConverter made and in what order. adoptConverterCheck then applies a finished check to a
 * ProgramState.
 */
#include <gtest/gtest.h>

#include <map>

#include "TempFolder.h"
#include "converter/ConverterCheck.h"
#include "converter/ConverterFormats.h"
#include "converter/ConverterReport.h"
#include "converter/ConverterVersion.h"

namespace {

using Ending = ProgramOutput::Ending;
using Outcome = ConverterCheck::Outcome;
using namespace std::chrono_literals;

// Captured outputs loaded once at static initialisation: plain 2.5.17, the 2.5.17n fork, a git
// build of it, and the fork's convert help.
const std::string kBanner17 = readBytes(testData("q3map2-2.5.17-no-arguments.txt"));
const std::string kBanner17n = readBytes(testData("q3map2-2.5.17n-no-arguments.txt"));
const std::string kBanner17nGit = readBytes(testData("q3map2-2.5.17n-git-no-arguments.txt"));
const std::string kHelp17n = readBytes(testData("q3map2-2.5.17n-help-convert.txt"));

// The cases trace these rules. Only the first line counts, trimmed of spaces and "\r". It must
// begin with a number and have at least major.minor. Letters directly after the last number are
// kept ("2.5.6a"), while text after a space or hyphen is dropped ("2.5.17-n" gives 2.5.17). A
// number too large for its field is refused. Against the minimum 2.5.6, versions 2.5.5 and 2.5 are
// older, and 2.5.16 is not, so the parts compare as numbers.
TEST(ConverterVersion, IsReadFromTheFirstLineAlone) {
    struct Case {
        std::string output;
        const char* version;  // nullptr: no version
        // Checked only when version is set.
        bool older;
    };
    const Case cases[] = {
        {kBanner17, "2.5.17", false},
        {kBanner17n, "2.5.17n", false},
        // A build from a git tree marks its commit; a release may add other words.
        {kBanner17nGit, "2.5.17n", false},
        {"2.5.17 beta\n", "2.5.17", false},
        {"2.5.17-n\n", "2.5.17", false},
        {"2.5.5-git-abc\n", "2.5.5", true},
        {"2.5.5\nUsage: q3map2\n", "2.5.5", true},
        {"2.5.6\n", "2.5.6", false},
        {"2.5.6a\r\n", "2.5.6a", false},
        {"2.5\n", "2.5", true},
        {"2.6\n", "2.6", false},
        {"2.5.16\n", "2.5.16", false},
        {"3.0.0", "3.0.0", false},
        {"  2.5.17  \r\nthreads: 4\n", "2.5.17", false},
        {"", nullptr, false},
        {"\n2.5.17\n", nullptr, false},
        {"Usage: q3map2 [options]\n2.5.17\n", nullptr, false},
        {"q3map2 2.5.17\n", nullptr, false},
        {"2\n", nullptr, false},
        {"2..5\n", nullptr, false},
        {"2.5.\n", nullptr, false},
        {"99999999999.1\n", nullptr, false},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), nullptr, false},
    };
    for (const Case& c : cases) {
        const std::optional<ConverterVersion> version = versionFromOutput(c.output);
        if (!c.version) {
            EXPECT_EQ(version, std::nullopt) << c.output;
            continue;
        }
        ASSERT_TRUE(version) << c.output;
        EXPECT_EQ(version->text, c.version);
        EXPECT_EQ(isOlderThanMinimum(*version), c.older) << c.version;
    }
    // The suffix is the letters after the numbers; the git build's extra words do not change it.
    EXPECT_EQ(versionFromOutput(kBanner17n)->suffix, "n");
    EXPECT_EQ(versionFromOutput(kBanner17nGit)->suffix, "n");
}

// The list is the one in "(available: …)" after -format, and it may continue over line breaks. A
// list with no closing parenthesis, or one that comes before -format, gives nothing.
TEST(ConverterFormats, ListedFormatsAreReadAcrossLineBreaks) {
    EXPECT_EQ(formatsFromHelp(kHelp17n),
              (std::vector<std::string>{"map", "map_bp", "map_220", "ase", "obj"}));
    const std::vector<std::string> none;
    EXPECT_EQ(formatsFromHelp(kBanner17), none);
    EXPECT_EQ(formatsFromHelp(""), none);
    EXPECT_EQ(formatsFromHelp("-format <converter> (available: map, map_bp"), none);  // cut short
    EXPECT_EQ(formatsFromHelp("(available: map_bp)\n-format <x>"), none);  // not -format's list
    EXPECT_EQ(formatsFromHelp("  -format <c>  Select (available: ase, obj)\r\n"),
              (std::vector<std::string>{"ase", "obj"}));
}

// -help has to appear as a word of its own; "-helpful.txt" does not count.
TEST(ConverterFormats, OnlyABuildWhoseUsagePointsToHelpIsAskedForIt) {
    EXPECT_TRUE(offersHelp(kBanner17n));
    EXPECT_FALSE(offersHelp(kBanner17));
    EXPECT_FALSE(offersHelp("2.5.17\nsee -helpful.txt\n"));
    EXPECT_TRUE(offersHelp("2.5.17x\nq3map2 -help\n"));
}

// Answers each run from a table of arguments, and records the runs.
class ScriptedRunner : public ProgramRunner {
  public:
    // An argument list with no scripted answer counts as an exit with empty output. The stop token
    // is ignored, so stopping is scripted through Ending::Stopped.
    ProgramOutput run(const std::string& program, const std::vector<std::string>& arguments,
                      std::chrono::milliseconds limit, std::stop_token) override {
        runs.push_back(arguments);
        programs.push_back(program);
        limits.push_back(limit);
        const auto answer = answers.find(arguments);
        return answer == answers.end() ? ProgramOutput{Ending::Exited, "", ""} : answer->second;
    }
    // Keyed by the whole argument vector, so {} and {"-help", "convert"} are separate answers.
    std::map<std::vector<std::string>, ProgramOutput> answers;
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> programs;
    std::vector<std::chrono::milliseconds> limits;
};

const std::vector<std::string> kNoArguments;
const std::vector<std::string> kHelpConvert = {"-help", "convert"};

// The banner run comes first and the help run second, on the same program path and each with the
// full 5 s limit. The report names map, map_bp and map_220, but not ase and obj from the help
// list.
TEST(ConverterCheck, ForkIsAskedForItsFormatsAndShownWithThem) {
    ScriptedRunner runner;
    runner.answers[kNoArguments] = {Ending::Exited, kBanner17n, ""};
    runner.answers[kHelpConvert] = {Ending::Exited, kHelp17n, ""};
    const ConverterCheck check = checkConverter(runner, "/opt/q3map2/q3map2", 5s);
    EXPECT_EQ(runner.runs, (std::vector<std::vector<std::string>>{kNoArguments, kHelpConvert}));
    EXPECT_EQ(runner.programs[1], "/opt/q3map2/q3map2");
    EXPECT_EQ(runner.limits, (std::vector<std::chrono::milliseconds>{5s, 5s}));
    EXPECT_EQ(check.outcome, Outcome::Usable);
    EXPECT_EQ(converterReportText(check), "q3map2 2.5.17n: writes map, map_bp, map_220");
    EXPECT_FALSE(isConverterWarning(check));
}

// A help of nullopt means exactly one run is expected. When help is asked but gives no list, hangs
// or is stopped, the formats fall back to plain map. A Stopped outcome gives an empty report line.
TEST(ConverterCheck, OutcomesAndTheirLines) {
    struct Case {
        const char* name;
        ProgramOutput banner;
        std::optional<ProgramOutput> help;  // asked only when the banner offers it
        Outcome outcome;
        std::vector<std::string> formats;
        const char* line;
    };
    const std::vector<std::string> plain = {"map"};
    const Case cases[] = {
        {"2.5.17 has no -help and is never asked",
         {Ending::Exited, kBanner17, ""},
         std::nullopt,
         Outcome::Usable,
         plain,
         "q3map2 2.5.17: writes map"},
        {"a help without a list",
         {Ending::Exited, kBanner17n, ""},
         ProgramOutput{Ending::Exited, "2.5.17n\nUnknown stage convert\n", ""},
         Outcome::Usable,
         plain,
         "q3map2 2.5.17n: writes map"},
        {"a help that hangs",
         {Ending::Exited, kBanner17n, ""},
         ProgramOutput{Ending::TimedOut, "2.5.17n\n", ""},
         Outcome::Usable,
         plain,
         "q3map2 2.5.17n: writes map"},
        {"too old",
         {Ending::Exited, "2.5.5\nUsage: q3map2\n", ""},
         std::nullopt,
         Outcome::TooOld,
         plain,
         "Warning: q3map2 2.5.5 is too old to decompile maps; version 2.5.6 or later is needed. "
         "Choose a newer q3map2 in this window."},
        {"no version line",
         {Ending::Exited, "Usage: tool [options]\n", ""},
         std::nullopt,
         Outcome::NoVersion,
         plain,
         "Warning: this program did not print a q3map2 version, so it may not be q3map2. "
         "Choose q3map2 (version 2.5.6 or later) in this window."},
        {"garbage",
         {Ending::Exited,
          std::string("\x7f"
                      "ELF\x02\x01\x01\0",
                      8),
          ""},
         std::nullopt,
         Outcome::NoVersion,
         plain,
         "Warning: this program did not print a q3map2 version, so it may not be q3map2. "
         "Choose q3map2 (version 2.5.6 or later) in this window."},
        {"does not start",
         {Ending::NotStarted, "", "No such file or directory"},
         std::nullopt,
         Outcome::NotStarted,
         plain,
         "Warning: the program could not be started (No such file or directory). Check that the "
         "file is there and is a program, or choose q3map2 (version 2.5.6 or later) in this "
         "window."},
        {"hangs",
         {Ending::TimedOut, "2.5.17\n", ""},
         std::nullopt,
         Outcome::Hung,
         plain,
         "Warning: the program did not finish within 5 seconds and was ended. "
         "Choose q3map2 (version 2.5.6 or later) in this window."},
        {"called off", {Ending::Stopped, "", ""}, std::nullopt, Outcome::Stopped, plain, ""},
        {"called off during the help",
         {Ending::Exited, kBanner17n, ""},
         ProgramOutput{Ending::Stopped, "", ""},
         Outcome::Stopped,
         plain,
         ""},
    };
    for (const Case& c : cases) {
        ScriptedRunner runner;
        runner.answers[kNoArguments] = c.banner;
        if (c.help) runner.answers[kHelpConvert] = *c.help;
        const ConverterCheck check = checkConverter(runner, "/q/q3map2", 5s);
        // The run count shows whether help was asked, which depends only on the banner.
        EXPECT_EQ(runner.runs.size(), c.help ? 2u : 1u) << c.name;
        EXPECT_EQ(check.outcome, c.outcome) << c.name;
        EXPECT_EQ(check.formats, c.formats) << c.name;
        EXPECT_EQ(converterReportText(check), c.line) << c.name;
        // Every outcome except Usable and Stopped is a warning.
        const bool warns = c.outcome != Outcome::Usable && c.outcome != Outcome::Stopped;
        EXPECT_EQ(isConverterWarning(check), warns) << c.name;
    }
}

// An empty path runs nothing, yet it reports NotStarted.
TEST(ConverterCheck, NoProgramChosenRunsNothing) {
    ScriptedRunner runner;
    const ConverterCheck check = checkConverter(runner, "", 5s);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(check.outcome, Outcome::NotStarted);
}

// 300 ms is shown as 0.3 seconds, while the 5 s limit above is shown as "5 seconds".
TEST(ConverterCheck, ShortLimitIsToldInTenthsOfASecond) {
    ScriptedRunner runner;
    runner.answers[kNoArguments] = {Ending::TimedOut, "", ""};
    EXPECT_EQ(converterReportText(checkConverter(runner, "/q/q3map2", 300ms)),
              "Warning: the program did not finish within 0.3 seconds and was ended. "
              "Choose q3map2 (version 2.5.6 or later) in this window.");
}

// A chosen format that the converter writes is kept. Otherwise the format becomes map and changed
// is true; for example, map_220 against {map, map_bp} gives map. NotStarted turns map_bp back to
// map as well. Stopped leaves the state untouched.
TEST(ConverterCheck, ConverterThatCannotWriteTheChosenFormatTurnsItBackToPlainMap) {
    struct Case {
        const char* chosen;
        Outcome outcome;
        std::vector<std::string> writes;
        const char* format;
        bool changed;
    };
    const std::vector<std::string> all = {"map", "map_bp", "map_220"};
    const std::vector<std::string> plain = {"map"};
    const Case cases[] = {
        {"map_bp", Outcome::Usable, all, "map_bp", false},
        {"map_220", Outcome::Usable, all, "map_220", false},
        {"map", Outcome::Usable, plain, "map", false},
        {"map_bp", Outcome::Usable, plain, "map", true},
        {"map_220", Outcome::Usable, {"map", "map_bp"}, "map", true},
        {"map_bp", Outcome::NotStarted, plain, "map", true},
        {"map_bp", Outcome::Stopped, plain, "map_bp", false},  // nothing was learnt
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.format = c.chosen;
        ConverterCheck check;
        check.outcome = c.outcome;
        check.formats = c.writes;
        const FormatChoice choice = adoptConverterCheck(state, check);
        EXPECT_EQ(choice.format, c.format) << c.chosen;
        EXPECT_EQ(choice.changed, c.changed) << c.chosen;
        EXPECT_EQ(state.format, c.format) << c.chosen;
        // converterFormats is copied from every check except a stopped one, which leaves it empty.
        if (c.outcome != Outcome::Stopped)
            EXPECT_EQ(state.converterFormats, c.writes);
        else
            EXPECT_TRUE(state.converterFormats.empty());
    }
    // The sentence names the format that was turned back, then the format now in use.
    EXPECT_EQ(formatTurnedBackText("map_bp", "map"),
              "This q3map2 cannot write map_bp: the output format is now map.");
}

}  // namespace

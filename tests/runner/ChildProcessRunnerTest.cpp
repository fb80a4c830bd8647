// The converter check against real processes: stand-in converters written as
// shell scripts into the test's temporary folder.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "ChildProcessRunner.h"
#include "TempFolder.h"
#include "converter/ConverterCheck.h"
#include "converter/ConverterProbe.h"
#include "converter/ConverterReport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Ending = ProgramOutput::Ending;
using Outcome = ConverterCheck::Outcome;

// Far beyond any limit used here: reaching it means something hung.
constexpr auto kHangBound = 20s;
// The reports show this limit as "0.3 seconds".
constexpr auto kShortLimit = 300ms;

class StandIns : public ::testing::Test {
  protected:
    // An executable shell script of the given body.
    std::string script(const std::string& name, const std::string& body) {
        const std::string path = temp / name;
        // The shebang lets the runner execute the file through /bin/sh.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        // owner_all replaces the file's permissions with owner read, write and execute.
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    // Prints what the real build prints: its banner, or its help for -help.
    std::string q3map2(const std::string& banner, const std::string& help = "") {
        fs::copy_file(testData(banner), temp / "banner.txt");
        std::string body = "cat '" + (temp / "banner.txt") + "'\n";
        if (!help.empty()) {
            fs::copy_file(testData(help), temp / "help.txt");
            body = "if [ \"$1\" = -help ]; then cat '" + (temp / "help.txt") + "'; exit 0; fi\n" +
                   body;
        }
        return script("q3map2", body + "exit 1\n");
    }

    static bool isGone(const std::string& pid) {
        // Reaped, or killed and left to init; never a process still running.
        std::ifstream stat("/proc/" + pid + "/stat");
        std::string line;
        // With no stat file left, the process is fully gone.
        if (!std::getline(stat, line)) return true;
        // The state letter follows the last ") ", which closes the command name. Two places after
        // it, a 'Z' counts as gone only when the zombie is not this test's child.
        const std::size_t state = line.rfind(") ");
        return state != std::string::npos && line[state + 2] == 'Z' && !isOurChild(pid);
    }
    static bool isOurChild(const std::string& pid) {
        std::ifstream stat("/proc/" + pid + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t state = line.rfind(") ");
        // The parent's number follows the state letter and a space: in ") Z 123" it starts four
        // places after the match.
        const int parent = std::atoi(line.c_str() + state + 4);
        return parent == getpid();
    }

    TempFolder temp{"corvane-converter"};
    ChildProcessRunner runner;
};

TEST_F(StandIns, ForkShowsItsVersionAndThreeFormats) {
    const ConverterCheck check = checkConverter(
        runner, q3map2("q3map2-2.5.17n-no-arguments.txt", "q3map2-2.5.17n-help-convert.txt"),
        kConverterCheckLimit);
    EXPECT_EQ(converterReportText(check), "q3map2 2.5.17n: writes map, map_bp, map_220");
}

TEST_F(StandIns, TheTestsOwnStandInPassesForTheFork) {
    EXPECT_EQ(converterReportText(checkConverter(runner, STAND_IN_CONVERTER_PATH, kHangBound)),
              "q3map2 2.5.17n: writes map, map_bp, map_220");
}

TEST_F(StandIns, BuildWithoutHelpWritesPlainMapOnly) {
    const ConverterCheck check =
        checkConverter(runner, q3map2("q3map2-2.5.17-no-arguments.txt"), kConverterCheckLimit);
    EXPECT_EQ(converterReportText(check), "q3map2 2.5.17: writes map");
}

// Error output and output are merged in the order written. 2.5.5 is older than the 2.5.6 the
// reports ask for, so the outcome is TooOld.
TEST_F(StandIns, OutputAndErrorOutputAreReadInTheOrderWritten) {
    const ProgramOutput output =
        runner.run(script("q", "echo 2.5.5 >&2\necho usage\necho more >&2\n"), {}, 5s, {});
    EXPECT_EQ(output.ending, Ending::Exited);
    EXPECT_EQ(output.text, "2.5.5\nusage\nmore\n");
    EXPECT_EQ(checkConverter(runner, temp / "q", 5s).outcome, Outcome::TooOld);
}

TEST_F(StandIns, ArgumentsArriveAsTheyAreAndNothingIsReadFromTheKeyboard) {
    // Each argument is printed in brackets, so a split or merged argument would show. read gets no
    // input and fails, so "got input" never prints.
    const ProgramOutput output =
        runner.run(script("q", "printf '[%s]' \"$@\"\nread line && echo got input\necho done\n"),
                   {"-help", "convert"}, 5s, {});
    EXPECT_EQ(output.text, "[-help][convert]done\n");
}

TEST_F(StandIns, ProgramsThatDoNotStartAreToldWhy) {
    std::ofstream(temp / "plain.txt") << "2.5.17\n";
    fs::create_directories(temp / "folder");
    // The list holds a missing file, a plain file without execute rights, a folder and a bare
    // name. Each must be NotStarted and carry a reason.
    for (const std::string& path :
         {temp / "missing", temp / "plain.txt", temp / "folder", std::string("q3map2")}) {
        const ConverterCheck check = checkConverter(runner, path, 5s);
        EXPECT_EQ(check.outcome, Outcome::NotStarted) << path;
        EXPECT_FALSE(check.failure.empty()) << path;
    }
}

TEST_F(StandIns, HangingConverterIsEndedWithWhatItStartedAndReaped) {
    // Prints its own number and that of a child that would hold the pipe open.
    const std::string hanging = script("q", "sleep 60 &\necho $$ $!\nwait\n");
    const auto started = std::chrono::steady_clock::now();
    const ProgramOutput output = runner.run(hanging, {}, kShortLimit, {});
    EXPECT_LT(std::chrono::steady_clock::now() - started, kHangBound);
    EXPECT_EQ(output.ending, Ending::TimedOut);

    std::istringstream pids(output.text);
    std::string shell, sleeper;
    pids >> shell >> sleeper;
    ASSERT_FALSE(sleeper.empty()) << output.text;
    EXPECT_TRUE(isGone(shell)) << "left running or as a zombie";
    // The sleeper may end a little later. It is polled up to 100 times, 20 ms apart, so up to 2
    // seconds.
    for (int tries = 0; tries < 100 && !isGone(sleeper); ++tries) std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(isGone(sleeper));

    EXPECT_EQ(converterReportText(checkConverter(runner, hanging, kShortLimit)),
              "Warning: the program did not finish within 0.3 seconds and was ended. "
              "Choose q3map2 (version 2.5.6 or later) in this window.");
}

TEST_F(StandIns, ChattyConverterNeverStallsOnAFullPipe) {
    // About 3 MB of "x" is far more than kMostProgramOutput. The text must stop at exactly that
    // size, starting with the banner.
    const ProgramOutput output = runner.run(
        script("q", "echo 2.5.17\nhead -c 3000000 /dev/zero | tr '\\0' x\n"), {}, kHangBound, {});
    EXPECT_EQ(output.ending, Ending::Exited);
    EXPECT_EQ(output.text.size(), kMostProgramOutput);
    EXPECT_EQ(output.text.rfind("2.5.17\nxxx", 0), 0u);
}

TEST_F(StandIns, ProbeAnswersOnItsOwnThreadWithoutHoldingTheCaller) {
    // Waits for a file that appears only after start() has returned.
    const std::string gate = temp / "gate";
    const std::string gated =
        script("q", "while [ ! -e '" + gate + "' ]; do sleep 0.02; done\necho 2.5.17\n");
    // Declared before the probe, so it is destroyed after it.
    std::promise<std::pair<ConverterCheck, std::thread::id>> answered;  // outlives the probe
    ConverterProbe probe(runner);
    probe.start(gated, [&](const ConverterCheck& check) {
        answered.set_value({check, std::this_thread::get_id()});
    });
    std::ofstream(gate) << "";
    auto future = answered.get_future();
    ASSERT_EQ(future.wait_for(kHangBound), std::future_status::ready);
    const auto [check, thread] = future.get();
    EXPECT_EQ(converterReportText(check), "q3map2 2.5.17: writes map");
    // The callback must run on the probe's own thread.
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(StandIns, OnlyTheLatestChoiceIsReportedAndClosingEndsAHangingCheck) {
    const std::string hanging = script("hang", "echo $$\nexec sleep 60\n");
    // A converter that would answer, given time: the next choice must call it off.
    const std::string slow = script("slow", "sleep 2\necho 2.5.17\n");
    std::vector<std::string> reports;
    std::mutex reportsLock;
    const auto started = std::chrono::steady_clock::now();
    {
        // The probe is destroyed at the closing brace while the last check still hangs.
        ConverterProbe probe(runner);  // with the full limit of 5 seconds
        const auto record = [&](const ConverterCheck& check) {
            std::lock_guard lock(reportsLock);
            reports.push_back(converterReportText(check));
        };
        probe.start(hanging, record);
        probe.start(slow, record);
        probe.start(hanging, record);
    }  // closed while the last check hangs
    // Finishing within the check limit shows that closing ended the hanging check instead of
    // waiting it out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, kConverterCheckLimit);
    // The first two checks were replaced by later choices and the last was ended by closing, so
    // none may report.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace

// The converter check against real Windows processes: the stand-in converter
// and a helper that hangs, both built beside this test program.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "ChildProcessRunner.h"
#include "TempFolder.h"
#include "WindowsText.h"
#include "converter/ConverterCheck.h"
#include "converter/ConverterProbe.h"
#include "converter/ConverterReport.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Ending = ProgramOutput::Ending;
using Outcome = ConverterCheck::Outcome;

// Far beyond any limit used here: reaching it means something hung.
constexpr auto kHangBound = 20s;
constexpr auto kShortLimit = 300ms;

// A program built into the same folder as this one.
std::string besideThisProgram(const std::wstring& name) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    path.erase(path.find_last_of(L"\\/") + 1);
    return utf8FromWide(path + name);
}

const std::string kStandIn = besideThisProgram(L"stand-in-q3map2.exe");
const std::string kHelper = besideThisProgram(L"test-helper.exe");

// Ended and gone, or never there: no process of that number still runs.
bool isGone(unsigned long pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) return true;
    const bool ended = WaitForSingleObject(process, 2000) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

class WindowsRunner : public ::testing::Test {
  protected:
    ChildProcessRunner runner;
};

TEST_F(WindowsRunner, StandInPrintsItsBannerFirstAndListsItsFormats) {
    const ProgramOutput banner = runner.run(kStandIn, {}, kHangBound, {});
    EXPECT_EQ(banner.ending, Ending::Exited) << banner.failure;
    EXPECT_EQ(banner.text.rfind("2.5.17n", 0), 0u) << banner.text;

    const ProgramOutput help = runner.run(kStandIn, {"-help", "convert"}, kHangBound, {});
    EXPECT_EQ(help.ending, Ending::Exited);
    EXPECT_NE(help.text.find("map_bp"), std::string::npos) << help.text;

    EXPECT_EQ(converterReportText(checkConverter(runner, kStandIn, kHangBound)),
              "q3map2 2.5.17n: writes map, map_bp, map_220");
}

TEST_F(WindowsRunner, ProgramsThatDoNotStartAreToldWhy) {
    TempFolder temp("corvane-converter");
    std::ofstream(temp / "plain.txt") << "2.5.17\n";
    std::filesystem::create_directories(temp / "folder");
    for (const std::string& path :
         {temp / "missing.exe", temp / "plain.txt", temp / "folder", std::string("q3map2.exe")}) {
        const ProgramOutput output = runner.run(path, {}, kHangBound, {});
        EXPECT_EQ(output.ending, Ending::NotStarted) << path;
        EXPECT_FALSE(output.failure.empty()) << path;
        EXPECT_EQ(checkConverter(runner, path, kHangBound).outcome, Outcome::NotStarted) << path;
    }
}

TEST_F(WindowsRunner, HangingProgramIsEndedAtTheLimitWithWhatItStarted) {
    // The helper's child shares its output: neither may keep the run waiting.
    const auto started = Clock::now();
    const ProgramOutput output = runner.run(kHelper, {"spawn"}, kShortLimit, {});
    EXPECT_LT(Clock::now() - started, 5s);
    EXPECT_EQ(output.ending, Ending::TimedOut);

    std::istringstream pids(output.text);
    unsigned long parent = 0, child = 0;
    pids >> parent >> child;
    ASSERT_NE(child, 0u) << output.text;
    EXPECT_TRUE(isGone(parent));
    EXPECT_TRUE(isGone(child)) << "the program's own child was left running";

    EXPECT_EQ(converterReportText(checkConverter(runner, kHelper, kShortLimit)),
              "Warning: the program did not finish within 0.3 seconds and was ended. "
              "Choose q3map2 (version 2.5.6 or later) in this window.");
}

TEST_F(WindowsRunner, AStopFromAnotherThreadEndsTheProgramAtOnce) {
    std::stop_source stop;
    // Late enough for the program to have started and said who it is, even
    // under Wine on a busy machine, where a start can take a second; the
    // stop itself must still end it well inside the bound below.
    std::thread caller([&] {
        std::this_thread::sleep_for(1500ms);
        stop.request_stop();
    });
    const auto started = Clock::now();
    const ProgramOutput output = runner.run(kHelper, {"sleep"}, kHangBound, stop.get_token());
    caller.join();
    EXPECT_LT(Clock::now() - started, 5s);
    EXPECT_EQ(output.ending, Ending::Stopped);
    ASSERT_FALSE(output.text.empty());
    EXPECT_TRUE(isGone(std::stoul(output.text))) << output.text;
}

TEST_F(WindowsRunner, ProbeAnswersOnItsOwnThread) {
    std::promise<std::pair<ConverterCheck, std::thread::id>> answered;  // outlives the probe
    ConverterProbe probe(runner, kHangBound);
    probe.start(kStandIn, [&](const ConverterCheck& check) {
        answered.set_value({check, std::this_thread::get_id()});
    });
    auto future = answered.get_future();
    ASSERT_EQ(future.wait_for(kHangBound), std::future_status::ready);
    const auto [check, thread] = future.get();
    EXPECT_EQ(converterReportText(check), "q3map2 2.5.17n: writes map, map_bp, map_220");
    EXPECT_NE(thread, std::this_thread::get_id());
}

}  // namespace

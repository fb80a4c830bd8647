/*
 * Checks how TerminalLauncher picks a terminal and builds its command line, along with findOnPath,
 * startDetachedProcess and runnerBesideExecutable. Each launcher test injects a ProgramFinder,
 * which says where a program name is found. It also injects a DetachedStarter that records the
 * argv instead of starting anything, so the whole expected argv can be compared. The expected
 * lines end with the runner and then the script, after options that depend on the terminal, and
 * for x-terminal-emulator on the name of the file its link points to. launch reports a failure as
 * a message, and nullopt means a terminal was started.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "TerminalLauncher.h"

namespace {

// The runner's path is set by the build; the script path is never created, since the launcher
// tests start no real terminal.
const std::string kRunner = BSP2MAP_RUN_PATH;
const std::string kScript = "/home/me/q3map2.5/bsp2map.bat";

// A PATH holding exactly the given terminals, in a folder that does not exist
// (so no link is followed).
TerminalLauncher::ProgramFinder pathWith(std::set<std::string> installed) {
    // The set is captured by value, so the finder stays valid after its argument is gone;
    // pathWith({"xterm"}) maps "xterm" to "/terminals/xterm" and every other name to nullopt.
    return [installed](const std::string& name) -> std::optional<std::string> {
        if (installed.count(name) == 0) return std::nullopt;
        return "/terminals/" + name;
    };
}

// Fake starter: records each argv it is handed and answers with result, where nullopt stands for a
// successful start.
struct RecordingStarter {
    std::vector<std::vector<std::string>> started;
    std::optional<std::string> result;
    TerminalLauncher::DetachedStarter starter() {
        // The lambda keeps this, so the RecordingStarter must outlive the launcher and must not
        // move once starter() has been called.
        return [this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return result;
        };
    }
};

struct TerminalCase {
    const char* terminal;
    std::vector<std::string> commandLine;
};

// Each row installs only its own terminal, so the launcher has no other choice; gnome-terminal
// takes "--" and xfce4-terminal "-x" before the runner, the others "-e", and three of them also
// ask for a maximized window.
const TerminalCase kTerminalCases[] = {
    {"x-terminal-emulator", {"/terminals/x-terminal-emulator", "-e", kRunner, kScript}},
    {"gnome-terminal", {"/terminals/gnome-terminal", "--maximize", "--", kRunner, kScript}},
    {"konsole", {"/terminals/konsole", "-e", kRunner, kScript}},
    {"xfce4-terminal", {"/terminals/xfce4-terminal", "--maximize", "-x", kRunner, kScript}},
    {"xterm", {"/terminals/xterm", "-maximized", "-e", kRunner, kScript}},
};

void PrintTo(const TerminalCase& c, std::ostream* out) {
    *out << c.terminal;
}

class EachTerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(EachTerminal, IsCalledItsOwnWayOnTheRunnerAndTheScript) {
    RecordingStarter starter;
    TerminalLauncher launcher(kRunner, pathWith({GetParam().terminal}), starter.starter());
    // nullopt from launch means the terminal was started without error.
    EXPECT_EQ(launcher.launch(kScript), std::nullopt);
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0], GetParam().commandLine);
}

// gtest names allow only letters, digits and underscores, so dashes are dropped:
// x-terminal-emulator becomes xterminalemulator.
INSTANTIATE_TEST_SUITE_P(Terminals, EachTerminal, testing::ValuesIn(kTerminalCases),
                         [](const testing::TestParamInfo<TerminalCase>& info) {
                             std::string name = info.param.terminal;
                             std::erase(name, '-');
                             return name;
                         });

// With xterm, konsole and xfce4-terminal all present, konsole wins, because the search order is
// x-terminal-emulator, gnome-terminal, konsole, xfce4-terminal, xterm, as the not-found message
// lists it.
TEST(TerminalLauncher, FirstTerminalInOrderOfPreferenceIsUsed) {
    RecordingStarter starter;
    TerminalLauncher launcher(kRunner, pathWith({"xterm", "konsole", "xfce4-terminal"}),
                              starter.starter());
    launcher.launch(kScript);
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].front(), "/terminals/konsole");
}

struct DefaultTerminalCase {
    const char* linkedTo;
    std::vector<std::string> options;
};

// Options expected when x-terminal-emulator links to a file of this name; lxterm and uxterm take
// xterm's options, and a name not known gets "-e" alone.
const DefaultTerminalCase kDefaultTerminalCases[] = {
    {"xterm", {"-maximized", "-e"}},
    {"lxterm", {"-maximized", "-e"}},
    {"uxterm", {"-maximized", "-e"}},
    {"xfce4-terminal", {"--maximize", "-x"}},
    // Debian's wrapper takes -e, as every x-terminal-emulator must.
    {"gnome-terminal.wrapper", {"-e"}},
    {"some-other-terminal", {"-e"}},
};

void PrintTo(const DefaultTerminalCase& c, std::ostream* out) {
    *out << c.linkedTo;
}

class DefaultTerminal : public testing::TestWithParam<DefaultTerminalCase> {};

TEST_P(DefaultTerminal, IsCalledInTheWayOfTheTerminalItLinksTo) {
    TempFolder folder("corvane-alternatives");
    // The target must exist on disk, since the link is created to it and the expected options
    // follow from its name.
    const std::string terminal = folder / GetParam().linkedTo;
    const std::string link = folder / "x-terminal-emulator";
    std::ofstream(terminal) << "#!/bin/sh\n";
    std::filesystem::create_symlink(terminal, link);
    RecordingStarter starter;
    TerminalLauncher launcher(
        kRunner,
        [&link](const std::string& name) -> std::optional<std::string> {
            // Only x-terminal-emulator is found, so the link is the sole choice.
            if (name == "x-terminal-emulator") return link;
            return std::nullopt;
        },
        starter.starter());
    launcher.launch(kScript);
    // The argv starts with the link's own path, not its target; only the options come from the
    // target's name.
    std::vector<std::string> expected = {link};
    expected.insert(expected.end(), GetParam().options.begin(), GetParam().options.end());
    expected.insert(expected.end(), {kRunner, kScript});
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0], expected);
}

INSTANTIATE_TEST_SUITE_P(LinkedTerminals, DefaultTerminal, testing::ValuesIn(kDefaultTerminalCases),
                         [](const testing::TestParamInfo<DefaultTerminalCase>& info) {
                             std::string name = info.param.linkedTo;
                             // Drops dashes and dots, so gnome-terminal.wrapper becomes the valid
                             // test name gnometerminalwrapper.
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

TEST(TerminalLauncher, NoTerminalFoundNamesTheOnesLookedForAndHowToGetOne) {
    RecordingStarter starter;
    TerminalLauncher launcher(kRunner, pathWith({}), starter.starter());
    // With nothing found, the message lists the searched names in order, says how to get a
    // terminal and how to run the script by hand, and no start is attempted.
    EXPECT_EQ(launcher.launch(kScript),
              "No terminal program was found to run the conversion script in.\n"
              "Looked on the PATH for: x-terminal-emulator, gnome-terminal, konsole, "
              "xfce4-terminal, xterm.\n"
              "Install one, for example with: sudo apt-get install xterm\n"
              "The script has been written to " +
                  kScript + "; it can also be run by hand with: " + kRunner + " " + kScript);
    EXPECT_TRUE(starter.started.empty());
}

TEST(TerminalLauncher, MissingRunnerIsReportedWithoutOpeningATerminal) {
    RecordingStarter starter;
    // The runner is checked before any terminal is started: xterm is available, yet nothing starts
    // and the message names the missing runner's path.
    TerminalLauncher launcher("/nowhere/bsp2map-run", pathWith({"xterm"}), starter.starter());
    const std::optional<std::string> failure = launcher.launch(kScript);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("/nowhere/bsp2map-run"), std::string::npos) << *failure;
    EXPECT_TRUE(starter.started.empty());
}

TEST(TerminalLauncher, TerminalThatFailsToStartGivesItsReason) {
    RecordingStarter starter;
    starter.result = "Could not start /usr/bin/xterm: Permission denied.";
    TerminalLauncher launcher(kRunner, pathWith({"xterm"}), starter.starter());
    // The starter's message is passed on unchanged.
    EXPECT_EQ(launcher.launch(kScript), starter.result);
}

TEST(TerminalLauncher, RunnerIsLookedForBesideTheRunningProgram) {
    // Reads the link to this test binary under /proc, present on Linux, and expects bsp2map-run in
    // the same folder.
    const std::string expected =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/bsp2map-run";
    EXPECT_EQ(runnerBesideExecutable(), expected);
}

TEST(FindOnPath, FindsAnExecutableFileInTheFirstFolderThatHasOne) {
    TempFolder folder("corvane-path");
    std::filesystem::create_directories(folder / "first");
    std::filesystem::create_directories(folder / "second");
    std::filesystem::create_directories(folder / "third/xterm");  // a folder, not a program
    for (const char* program : {"second/xterm", "first/konsole"}) {
        std::ofstream(folder / program) << "#!/bin/sh\n";
    }
    chmod((folder / "second/xterm").c_str(), 0755);
    chmod((folder / "first/konsole").c_str(), 0644);  // not executable
    // The PATH lists a missing folder, then third, first and second; third/xterm is a folder and
    // first/konsole lacks the execute bit, so xterm resolves to second/xterm and konsole is not
    // found at all.
    const std::string path = "/no/such/folder:" + (folder / "third") + ":" + (folder / "first") +
                             ":" + (folder / "second");
    // The result is the folder joined with the name, not a resolved path.
    EXPECT_EQ(findOnPath("xterm", path), folder / "second/xterm");
    EXPECT_EQ(findOnPath("konsole", path), std::nullopt);
    EXPECT_EQ(findOnPath("gnome-terminal", path), std::nullopt);
}

TEST(StartDetachedProcess, StartsTheProgramAndLeavesNoChildBehind) {
    TempFolder folder("corvane-detached");
    const std::string marker = folder / "started";
    // The test stops here if touch is in neither of the usual system folders.
    const std::optional<std::string> touch = findOnPath("touch", "/usr/bin:/bin");
    ASSERT_TRUE(touch);
    EXPECT_EQ(startDetachedProcess({*touch, marker}), std::nullopt);
    // Nothing of ours is left to reap: the go-between child is gone and the
    // program itself is no child of this process.
    errno = 0;
    // With WNOHANG, waitpid returns -1 with ECHILD only when this process has no children at all;
    // a running or unreaped child would give 0 or its pid.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // The detached program runs on its own schedule, so the marker is polled every 10 ms for up to
    // 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST(StartDetachedProcess, ProgramThatCannotStartGivesItsReason) {
    // The message joins the program's path with the system's text for the error, here for a
    // missing file.
    EXPECT_EQ(startDetachedProcess({"/no/such/terminal", "-e", "x"}),
              "Could not start /no/such/terminal: No such file or directory.");
}

}  // namespace

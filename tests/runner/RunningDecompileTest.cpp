/*
 * Tests TerminalLauncher's busy state for a converter folder and its "script ended" reports.
 * PipeTerminal takes the place of the terminal: it records each command line and starts the runner
 * itself, at once or when the test calls startRunner. The runner reads its keys from a pipe the
 * test writes to. A script holding only a pause keeps the runner alive until a key arrives.
 * EndReports collects the reports, which arrive on the launcher's thread.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TerminalLauncher.h"

// Passed to posix_spawn so the runner inherits the test's environment.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// The runner in a stand-in terminal: the terminal's own options are skipped
// and the runner reads its keys from a pipe the test holds. A terminal that
// starts late starts it only when the test says so.
class PipeTerminal {
  public:
    // Close-on-exec keeps both ends out of other children; dup2 onto standard input clears the
    // flag on the runner's copy.
    PipeTerminal() { EXPECT_EQ(pipe2(keys_, O_CLOEXEC), 0); }
    // A key frees any runner waiting at its pause, and closing the write end gives end of input.
    // Only then are the runners reaped, so the destructor does not hang.
    ~PipeTerminal() {
        pressKey();
        close(keys_[1]);
        for (pid_t runner : runners_) waitpid(runner, nullptr, 0);
    }
    TerminalLauncher::DetachedStarter starter() {
        return [this](const std::vector<std::string>& argv) -> std::optional<std::string> {
            // Keeps only the last two arguments, the runner and its script, dropping the
            // terminal's own options.
            commandLines_.push_back({argv.end() - 2, argv.end()});
            if (startsAtOnce) startRunner();
            return std::nullopt;
        };
    }
    // Starts the runner from the latest recorded command line, so a launch must have come first.
    // Its output goes to /dev/null.
    void startRunner() {
        const std::vector<std::string>& line = commandLines_.back();
        std::vector<char*> argv{const_cast<char*>(line[0].c_str()),
                                const_cast<char*>(line[1].c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, keys_[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t runner = 0;
        EXPECT_EQ(posix_spawn(&runner, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        runners_.push_back(runner);
    }
    // Writes one key; a failed write is ignored.
    void pressKey() { [[maybe_unused]] const ssize_t written = write(keys_[1], "k", 1); }

    bool startsAtOnce = true;

  private:
    int keys_[2];
    std::vector<std::vector<std::string>> commandLines_;
    std::vector<pid_t> runners_;
};

// Collects the "script ended" reports, which come on the launcher's thread.
class EndReports {
  public:
    ScriptLauncher::EndedHandler handler() {
        return [this](const ScriptEnded& ended) {
            std::lock_guard lock(mutex_);
            reports_.push_back(ended);
            changed_.notify_all();
        };
    }
    // Returns the first report without removing it, or nullopt when none arrives within the
    // timeout.
    std::optional<ScriptEnded> waitForOne(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, timeout, [this] { return !reports_.empty(); }))
            return std::nullopt;
        return reports_.front();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ScriptEnded> reports_;
};

class RunningDecompile : public testing::Test {
  protected:
    // The script is a single pause, with the line ending a batch file uses.
    RunningDecompile() { std::ofstream(script_) << "pause\r\n"; }

    // The name lookup finds only one terminal program. startTimeout limits how long the launcher
    // waits for the terminal to start the runner.
    TerminalLauncher launcher(std::chrono::milliseconds startTimeout = 60s) {
        return TerminalLauncher(
            BSP2MAP_RUN_PATH,
            [](const std::string& name) -> std::optional<std::string> {
                if (name == "xterm") return "/usr/bin/xterm";
                return std::nullopt;
            },
            terminal_.starter(), startTimeout);
    }

    TempFolder folder_{"corvane-running"};
    const std::string converterFolder_ = folder_.path().string();
    const std::string script_ = folder_ / "bsp2map.bat";
    PipeTerminal terminal_;
    EndReports reports_;
};

TEST_F(RunningDecompile, FolderIsBusyFromTheLaunchUntilTheRunnerEnds) {
    terminal_.startsAtOnce = false;
    TerminalLauncher first = launcher();
    // A second launcher over the same folder stands for another instance of the program.
    TerminalLauncher otherInstance = launcher();
    first.setEndedHandler(reports_.handler());
    EXPECT_FALSE(first.runningIn(converterFolder_));

    ASSERT_EQ(first.launch(script_), std::nullopt);
    // The terminal has not started the runner yet.
    EXPECT_TRUE(first.runningIn(converterFolder_));
    EXPECT_TRUE(otherInstance.runningIn(converterFolder_));

    terminal_.startRunner();
    // No report may come within 300 ms while the runner sits at its pause.
    EXPECT_FALSE(reports_.waitForOne(300ms)) << "ended while the runner waits at its pause";
    EXPECT_TRUE(first.runningIn(converterFolder_));
    EXPECT_TRUE(otherInstance.runningIn(converterFolder_));

    terminal_.pressKey();
    const std::optional<ScriptEnded> ended = reports_.waitForOne(10s);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->scriptPath, script_);
    EXPECT_TRUE(ended->started);
    EXPECT_FALSE(first.runningIn(converterFolder_));
    EXPECT_FALSE(otherInstance.runningIn(converterFolder_));
}

TEST_F(RunningDecompile, TerminalThatNeverStartsTheRunnerDoesNotKeepTheFolderBusy) {
    terminal_.startsAtOnce = false;
    // With a 200 ms start limit and no runner ever started, the launch must give up on its own.
    TerminalLauncher slow = launcher(200ms);
    slow.setEndedHandler(reports_.handler());
    ASSERT_EQ(slow.launch(script_), std::nullopt);
    EXPECT_TRUE(slow.runningIn(converterFolder_));

    const std::optional<ScriptEnded> ended = reports_.waitForOne(10s);
    ASSERT_TRUE(ended);
    // The report says the runner never started, and the folder is free again.
    EXPECT_FALSE(ended->started);
    EXPECT_FALSE(slow.runningIn(converterFolder_));
}

}  // namespace

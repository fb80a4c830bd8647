#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "script/ScriptLauncher.h"

// Linux has no command interpreter for bsp2map.bat: the script is run by the
// project's own bsp2map-run, in a terminal window of its own, maximised where
// the terminal allows it, and not waited for.
class TerminalLauncher : public ScriptLauncher {
  public:
    // The full path of a program found on the PATH, or nothing.
    using ProgramFinder = std::function<std::optional<std::string>(const std::string& name)>;
    // Starts argv (argv[0] a full path) detached; nothing when started, else the reason.
    using DetachedStarter =
        std::function<std::optional<std::string>(const std::vector<std::string>& argv)>;

    // The runner beside the running executable, the real PATH, a real start.
    TerminalLauncher();
    TerminalLauncher(std::string runnerPath, ProgramFinder findProgram,
                     DetachedStarter startDetached,
                     std::chrono::milliseconds startTimeout = kRunnerStartTimeout);

    // A terminal that has not started the runner by then never will: a
    // slow start of a terminal's server takes seconds, not minutes.
    static constexpr std::chrono::milliseconds kRunnerStartTimeout{120'000};

    std::optional<std::string> launch(const std::string& scriptPath) override;
    bool runningIn(const std::string& converterFolder) override;

    // The command line that opens the first terminal found on the runner and
    // the script; nothing when no terminal is found.
    std::optional<std::vector<std::string>> terminalCommandLine(
        const std::string& scriptPath) const;

    // The terminals looked for, in order of preference.
    static const std::vector<std::string>& terminalNames();

  private:
    std::string runnerPath_;
    ProgramFinder findProgram_;
    DetachedStarter startDetached_;
    std::chrono::milliseconds startTimeout_;
};

// Where bsp2map-run lies: beside the running executable.
std::string runnerBesideExecutable();

// The first folder of pathValue (a PATH: folders split at ":", an empty one
// meaning the current folder) holding an executable file called name.
std::optional<std::string> findOnPath(const std::string& name, const std::string& pathValue);

// Starts argv[0] with argv in a new session, so the terminal outlives the
// program and no zombie is left: the go-between child is reaped at once and
// the terminal itself belongs to init.
std::optional<std::string> startDetachedProcess(const std::vector<std::string>& argv);

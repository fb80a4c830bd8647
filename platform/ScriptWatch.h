#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "script/ScriptLauncher.h"

// Linux: follows one launched bsp2map.bat through bsp2map-run's lock on it.
// From before the launch until the runner has taken its own lock, the watch
// holds a read lock of its own on the script, so that the folder counts as
// busy in the gap while the terminal starts. The runner's sign that it has
// started is a change of the script's times; then a thread waits for the
// runner's lock to go, which it does when the runner ends in any way, with
// any terminal (gnome-terminal starts it from a server of its own).
class ScriptWatch {
  public:
    using Ended = std::function<void(const ScriptEnded&)>;

    // Locks the script and looks out for the runner; nothing when the script
    // cannot be opened (the launch then goes on unwatched).
    static std::unique_ptr<ScriptWatch> prepare(const std::string& scriptPath);
    ~ScriptWatch();
    ScriptWatch(const ScriptWatch&) = delete;
    ScriptWatch& operator=(const ScriptWatch&) = delete;

    // After the launch: waits on a thread of its own. A runner that has not
    // started within startTimeout is given up on, so that a terminal that
    // never starts it does not keep the folder busy for ever.
    static void follow(std::unique_ptr<ScriptWatch> watch, std::chrono::milliseconds startTimeout,
                       Ended ended);

  private:
    ScriptWatch(std::string scriptPath, int scriptFd, int notifyFd);
    void run(std::chrono::milliseconds startTimeout, const Ended& ended);
    bool waitForRunnerStart(std::chrono::milliseconds startTimeout) const;
    void waitForRunnerEnd() const;

    std::string scriptPath_;
    int scriptFd_;
    int notifyFd_;
};

// True while a runner, or a launch still waiting for its runner, holds the
// script at scriptPath.
bool scriptIsInUse(const std::string& scriptPath);

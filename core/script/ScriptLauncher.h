#pragma once

#include <functional>
#include <optional>
#include <string>

#include "script/RunningDecompiles.h"

// How one started script ended, as far as the program can tell.
struct ScriptEnded {
    std::string scriptPath;
    // False when the console never started the script: it was given up on.
    bool started = true;
    // False when the script was started but its end cannot be learnt (a file
    // system without locks): reported at once, so that nothing waits for it.
    bool followed = true;
};

// Starts a written script in a console window of its own and returns at once,
// without waiting for it. A launcher knows which of its scripts still run.
class ScriptLauncher : public RunningDecompiles {
  public:
    using EndedHandler = std::function<void(const ScriptEnded&)>;

    // Nothing when the script was started, otherwise the reason it was not.
    virtual std::optional<std::string> launch(const std::string& scriptPath) = 0;

    // Called once for each started script when it has ended, on a thread of
    // the launcher's own: a window must hand it over to its own thread.
    void setEndedHandler(EndedHandler handler) { endedHandler_ = std::move(handler); }

  protected:
    void reportEnded(const ScriptEnded& ended) const {
        if (endedHandler_) endedHandler_(ended);
    }
    // For a thread that may outlive the launcher.
    const EndedHandler& endedHandler() const { return endedHandler_; }

  private:
    EndedHandler endedHandler_;
};

#pragma once

#include <optional>
#include <string>

// Starts a written script in a console window of its own and returns at once,
// without waiting for it.
class ScriptLauncher {
  public:
    virtual ~ScriptLauncher() = default;
    // Nothing when the script was started, otherwise the reason it was not.
    virtual std::optional<std::string> launch(const std::string& scriptPath) = 0;
};

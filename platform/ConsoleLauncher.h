#pragma once

#include <optional>
#include <string>

#include "ScriptLauncher.h"

// Windows: the command interpreter runs the script in a new console window,
// shown maximised, and the program does not wait for it.
class ConsoleLauncher : public ScriptLauncher {
  public:
    std::optional<std::string> launch(const std::string& scriptPath) override;
    bool runningIn(const std::string&) override { return false; }
};

#pragma once

#include <optional>
#include <string>

#include "script/ScriptLauncher.h"

// Windows: the command interpreter runs the script in a new console window,
// shown maximised, and the program does not wait for it. cmd.exe inherits a
// handle to the script that lets nobody write it: while the script or the
// converter it started runs, no copy of the program can rewrite it, and the
// folder counts as busy. A thread waits on cmd.exe's process to report its end.
class ConsoleLauncher : public ScriptLauncher {
  public:
    std::optional<std::string> launch(const std::string& scriptPath) override;
    bool runningIn(const std::string& converterFolder) override;
};

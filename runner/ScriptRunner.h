#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ProgramStarter.h"
#include "ScriptCommand.h"

struct ScriptRunnerOptions {
    // Show "folder>line" before each line, as the command interpreter does
    // for a script without "@echo off".
    bool echoCommands = true;
    // True when the person's answers appear on the screen by themselves (a
    // terminal); otherwise the runner writes each answer after its prompt.
    bool inputIsEchoed = true;
    // Runs a program line and waits for it; the reason when it could not start.
    std::function<std::optional<std::string>(const std::vector<std::string>&)> startProgram =
        startProgramAndWait;
};

// Runs parsed commands one after another with the command interpreter's
// behaviour: every message goes to the output, every question is answered from
// the input, and a line that fails does not stop the lines after it.
class ScriptRunner {
  public:
    ScriptRunner(std::istream& input, std::ostream& output, ScriptRunnerOptions options = {});

    void run(const std::vector<ScriptCommand>& commands);

  private:
    void runCommand(const ScriptCommand& command);
    void changeToRoot();
    void copy(const CopyCommand& command);
    void remove(const DeleteCommand& command);
    void pause();
    void startProgram(const ProgramCommand& command);
    bool confirmOverwrite(const std::string& destination);
    std::optional<std::string> readAnswer();
    void reportCopied(int fileCount);

    std::istream& input_;
    std::ostream& output_;
    ScriptRunnerOptions options_;
};

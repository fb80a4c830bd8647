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
    // Runs a program line and waits for it.
    std::function<ProgramEnd(const std::vector<std::string>&)> startProgram = startProgramAndWait;
    // Waits for one key; false at the end of the input. By default one key
    // of the input as KeyReader.h reads it; on a terminal, one key without Enter.
    std::function<bool(std::istream&)> readKey;
    // Drops what was typed before a question is asked, so that a key pressed
    // early cannot answer it. Nothing by default: answers read from a file or
    // a pipe were written for the questions.
    std::function<void()> discardTypedAhead;
};

// Runs parsed commands one after another with the command interpreter's
// behaviour: every message goes to the output, every question is answered from
// the input, and a line that fails does not stop the lines after it. When a
// step failed, the run ends by saying what failed and waiting for a key, so
// that the terminal does not close over the messages.
class ScriptRunner {
  public:
    ScriptRunner(std::istream& input, std::ostream& output, ScriptRunnerOptions options = {});

    void run(const std::vector<ScriptCommand>& commands);

  private:
    void runCommand(const ScriptCommand& command);
    void changeToRoot();
    void copy(const CopyCommand& command);
    void remove(const DeleteCommand& command);
    void echo(const EchoCommand& command);
    void pause();
    void startProgram(const ProgramCommand& command);
    bool holds(const Condition& condition) const;
    bool confirmOverwrite(const std::string& destination);
    std::optional<std::string> readAnswer();
    bool waitForKey();
    void discardTypedAhead();
    void reportCopied(int fileCount);
    void copyFailed(const CopyCommand& command, const std::string& message);
    void reportFailures();

    std::istream& input_;
    std::ostream& output_;
    ScriptRunnerOptions options_;
    int errorLevel_ = 0;  // the status of the last program or copy, as "if errorlevel" sees it
    std::vector<std::string> failures_;
    bool copiedBack_ = false;  // a copy that asks before replacing has copied
    // How many failures the person has had a pause to read: the script's own
    // pause after a failure makes a second wait for a key at the end needless.
    std::size_t failuresPausedOn_ = 0;
};

#pragma once

#include "converter/ProgramRunner.h"

// Runs a program as a child process with its output and error output in one
// pipe and no input, without a console window of its own, and ends it (with
// what it started, where the system allows) when the limit passes or the
// caller stops waiting. Never leaves a zombie behind.
class ChildProcessRunner : public ProgramRunner {
  public:
    ProgramOutput run(const std::string& program, const std::vector<std::string>& arguments,
                      std::chrono::milliseconds limit, std::stop_token stop) override;
};

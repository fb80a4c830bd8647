#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"

extern char** environ;

struct ProcessResult {
    int exitStatus = -1;  // -1 when it could not start or did not exit normally
    std::string output;   // its output and error output together
};

// Runs a program with the given text as its input and waits for it. The input
// runs out after the text, as when nobody is at the keyboard any more.
inline ProcessResult runProcess(const std::vector<std::string>& arguments,
                                const std::string& input = "") {
    TempFolder scratch("corvane-process");
    const std::string inputPath = scratch / "input";
    const std::string outputPath = scratch / "output";
    std::ofstream(inputPath, std::ios::binary) << input;

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawnError = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    ProcessResult result;
    if (spawnError != 0) return result;
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    result.output = readBytes(outputPath);
    return result;
}

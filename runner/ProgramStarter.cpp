/*
 * Starts a program with posix_spawnp, searching the PATH, with the runner's environment and
 * standard streams, then waits for it and reports how it ended.
 */
#include "ProgramStarter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

ProgramEnd startProgramAndWait(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) {
        return {"Could not start a program: the line names none."};
    }
    std::vector<char*> argv;
    // The list must end in a null pointer; the pointers borrow the strings of arguments, which
    // outlive the spawn.
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    // glibc reports a failed exec here, as the result, rather than as an exit status.
    const int spawnError = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (spawnError != 0) {
        return {"Could not start the program \"" + arguments[0] +
                "\": " + std::strerror(spawnError) + "."};
    }
    int status = 0;
    // waitpid is retried whenever a signal interrupts it before the child ends.
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    ProgramEnd end;
    // A child either exits or is ended by a signal, so one field stays zero.
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    if (WIFEXITED(status)) end.exitStatus = WEXITSTATUS(status);
    return end;
}

/*
 * Runs one program as a child process and measures it: posix_spawn starts it with input and output
 * pointed at /dev/null, wait4 waits for that child alone, and its time, peak memory and exit
 * status fill a ChildRun. A failed spawn returns the defaults, with exit status -1.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace {

constexpr long kBytesPerKibibyte = 1024;  // the unit of ru_maxrss on Linux

}  // namespace

ChildRun runChild(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn reads the argument list up to a null pointer.
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Queued after the open of descriptor 1, so standard error becomes a copy of the /dev/null
    // output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawnError =
        posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) return run;

    // wait4 rather than getrusage(RUSAGE_CHILDREN): the latter keeps the largest
    // of all children so far, not this one's.
    int status = 0;
    rusage usage{};
    // Retried when a signal interrupts the wait, so the child is always reaped.
    while (wait4(child, &status, 0, &usage) == -1 && errno == EINTR) {
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Kibibytes to bytes: an ru_maxrss of 2048 gives 2,097,152.
    run.peakResidentBytes = usage.ru_maxrss * kBytesPerKibibyte;
    // A child ended by a signal leaves exitStatus at -1.
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

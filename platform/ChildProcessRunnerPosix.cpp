#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ChildProcessRunner.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Ending = ProgramOutput::Ending;

// How often a wait looks up from the pipe to see whether the caller stopped.
constexpr std::chrono::milliseconds kTick{25};
constexpr std::size_t kReadChunk = 4096;

// Both ends are closed on exec; the child's copies on 1 and 2 are made by
// dup2, which keeps them open across it.
class Pipe {
  public:
    Pipe() {
        if (pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool isOpen() const { return ends_[0] >= 0; }
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeEnd(int which) {
        if (ends_[which] >= 0) close(ends_[which]);
        ends_[which] = -1;
    }

  private:
    int ends_[2];
};

struct SpawnSetup {
    SpawnSetup(int outputEnd) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, outputEnd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outputEnd, STDERR_FILENO);
        posix_spawnattr_init(&attributes);
        // A group of its own, so that ending it also ends what it started;
        // signals as a freshly started program expects them, whatever the
        // program here blocks or ignores.
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(
            &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

// Reads what is there now; false once the pipe has no writer left.
bool readAvailable(int readEnd, ProgramOutput& output) {
    char buffer[kReadChunk];
    for (;;) {
        const ssize_t count = read(readEnd, buffer, sizeof buffer);
        if (count > 0) {
            keepOutput(output, buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count == 0) return false;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

bool hasExited(pid_t child) {
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == -1 && errno == EINTR) continue;
        return done == child || done == -1;
    }
}

void endAndReap(pid_t child) {
    kill(-child, SIGKILL);  // the group: it and whatever it started
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
}

}  // namespace

ProgramOutput ChildProcessRunner::run(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      std::chrono::milliseconds limit, std::stop_token stop) {
    ProgramOutput output;
    Pipe pipe;
    if (!pipe.isOpen()) {
        output.ending = Ending::NotStarted;
        output.failure = std::strerror(errno);
        return output;
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    int spawnError = 0;
    {
        SpawnSetup setup(pipe.writeEnd());
        // The path as it stands, never looked up on the PATH.
        spawnError = posix_spawn(&child, program.c_str(), &setup.actions, &setup.attributes,
                                 argv.data(), environ);
    }
    pipe.closeEnd(1);
    if (spawnError != 0) {
        output.ending = Ending::NotStarted;
        output.failure = std::strerror(spawnError);
        return output;
    }
    fcntl(pipe.readEnd(), F_SETFL, fcntl(pipe.readEnd(), F_GETFL) | O_NONBLOCK);

    const Clock::time_point deadline = Clock::now() + limit;
    bool pipeOpen = true;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const int wait = static_cast<int>(
            std::max<std::chrono::milliseconds::rep>(0, std::min(left, kTick).count()));
        if (pipeOpen) {
            pollfd readable{pipe.readEnd(), POLLIN, 0};
            if (poll(&readable, 1, wait) > 0) pipeOpen = readAvailable(pipe.readEnd(), output);
        } else {
            poll(nullptr, 0, wait);
        }
        if (hasExited(child)) {
            // What it wrote just before it ended; anything it started and left
            // running with the pipe open is not waited for.
            if (pipeOpen) readAvailable(pipe.readEnd(), output);
            output.ending = Ending::Exited;
            return output;
        }
        if (stop.stop_requested() || Clock::now() >= deadline) {
            endAndReap(child);
            output.ending = stop.stop_requested() ? Ending::Stopped : Ending::TimedOut;
            return output;
        }
    }
}

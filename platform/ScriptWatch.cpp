/*
 * Tracks one launched script through file locks. prepare opens the script, takes an OFD read lock
 * on it and watches it for attribute changes. follow hands the watch to a detached thread, which
 * waits for a change or the timeout, drops its own lock, and then waits until it can take a write
 * lock. scriptIsInUse asks whether a write lock would conflict with any lock held on the script.
 */
#include "ScriptWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace {

// The zeroed l_start and l_len cover the whole file, however long it grows.
struct flock wholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

}  // namespace

std::unique_ptr<ScriptWatch> ScriptWatch::prepare(const std::string& scriptPath) {
    const int scriptFd = open(scriptPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (scriptFd == -1) return nullptr;
    struct flock lock = wholeFile(F_RDLCK);
    const int notifyFd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    // OFD locks belong to one open of the file, not to the process, so scriptIsInUse, even when
    // called in this same process, sees this lock.
    if (fcntl(scriptFd, F_OFD_SETLK, &lock) == -1 || notifyFd == -1 ||
        inotify_add_watch(notifyFd, scriptPath.c_str(), IN_ATTRIB) == -1) {
        close(scriptFd);
        if (notifyFd != -1) close(notifyFd);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<ScriptWatch>(new ScriptWatch(scriptPath, scriptFd, notifyFd));
}

ScriptWatch::ScriptWatch(std::string scriptPath, int scriptFd, int notifyFd)
    : scriptPath_(std::move(scriptPath)), scriptFd_(scriptFd), notifyFd_(notifyFd) {}

ScriptWatch::~ScriptWatch() {
    close(scriptFd_);
    close(notifyFd_);
}

void ScriptWatch::follow(std::unique_ptr<ScriptWatch> watch, std::chrono::milliseconds startTimeout,
                         Ended ended) {
    // The detached thread owns the watch, and the destructor closes both descriptors when run()
    // returns.
    std::thread([watch = std::move(watch), startTimeout, ended = std::move(ended)] {
        watch->run(startTimeout, ended);
    }).detach();
}

void ScriptWatch::run(std::chrono::milliseconds startTimeout, const Ended& ended) {
    const bool started = waitForRunnerStart(startTimeout);
    // The runner holds its own lock now, or never will: the gap is over.
    struct flock unlock = wholeFile(F_UNLCK);
    // The lock is dropped even on a timeout; otherwise the folder would stay busy for as long as
    // the program runs.
    fcntl(scriptFd_, F_OFD_SETLK, &unlock);
    if (started) waitForRunnerEnd();
    if (ended) ended(ScriptEnded{scriptPath_, started});
}

bool ScriptWatch::waitForRunnerStart(std::chrono::milliseconds startTimeout) const {
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The wait is recomputed after each EINTR, so interruptions never stretch it past the
        // deadline.
        if (left.count() <= 0) return false;
        pollfd notify{notifyFd_, POLLIN, 0};
        const int ready = poll(&notify, 1, static_cast<int>(left.count()));
        if (ready == -1 && errno != EINTR) return false;
        // Readiness alone counts as the start, so any IN_ATTRIB event does; the event itself is
        // never read.
        if (ready > 0) return true;
    }
}

void ScriptWatch::waitForRunnerEnd() const {
    // A write lock, which waits for every read lock to go, needs a file open for writing.
    const int fd = open(scriptPath_.c_str(), O_RDWR | O_CLOEXEC);
    // When the script cannot be opened for writing, the end is reported at once.
    if (fd == -1) return;
    struct flock lock = wholeFile(F_WRLCK);
    // F_OFD_SETLKW blocks until no other lock remains on the file; closing fd then releases the
    // write lock.
    while (fcntl(fd, F_OFD_SETLKW, &lock) == -1 && errno == EINTR) {
    }
    close(fd);
}

bool scriptIsInUse(const std::string& scriptPath) {
    const int fd = open(scriptPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd == -1) return false;
    struct flock probe = wholeFile(F_WRLCK);
    // F_OFD_GETLK leaves l_type as F_UNLCK only when nothing would conflict with the write lock. A
    // script that cannot be opened counts as not in use.
    const bool inUse = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    close(fd);
    return inUse;
}

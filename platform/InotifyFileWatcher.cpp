/*
 * Watches one file for writes by watching its folder with inotify, on a thread that sleeps in poll
 * until the folder reports an event or the watch is dropped. The watcher's watch() opens the
 * inotify descriptor and a stop pipe, and the watch object takes ownership of all three
 * descriptors. Its destructor writes to the pipe, joins the thread, and only then closes the
 * descriptors, so the thread never polls a closed one.
 */
#include "InotifyFileWatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

// Watches the folder rather than the file: the file is created by the script
// after the watch begins, and "echo >>" opens and closes it for each line.
class InotifyWatch : public FileWatch {
  public:
    // The thread is started in the body, after the three descriptors are stored, so run() never
    // sees them unset.
    InotifyWatch(int notifyFd, int stopRead, int stopWrite, std::string name,
                 std::function<void()> changed)
        : notifyFd_(notifyFd), stopRead_(stopRead), stopWrite_(stopWrite) {
        thread_ = std::thread(
            [this, name = std::move(name), changed = std::move(changed)] { run(name, changed); });
    }

    // A single byte on the stop pipe is enough to wake the thread's poll. EINTR is retried so that
    // join() cannot wait for ever.
    ~InotifyWatch() override {
        const char stop = 0;
        while (write(stopWrite_, &stop, 1) == -1 && errno == EINTR) {
        }
        thread_.join();
        close(notifyFd_);
        close(stopRead_);
        close(stopWrite_);
    }

  private:
    void run(const std::string& name, const std::function<void()>& changed) const {
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            pollfd waits[] = {{notifyFd_, POLLIN, 0}, {stopRead_, POLLIN, 0}};
            // A timeout of -1 means no timeout. Any poll error other than EINTR ends the thread
            // for good, and changed is then never called again.
            if (poll(waits, 2, -1) == -1) {
                if (errno == EINTR) continue;
                return;
            }
            // The stop pipe is checked before reading, so a stop wins over events that arrive at
            // the same moment.
            if (waits[1].revents != 0) return;
            const ssize_t got = read(notifyFd_, buffer, sizeof buffer);
            // The descriptor is non-blocking, so a read with nothing ready gives -1 with EAGAIN
            // and is skipped.
            if (got <= 0) continue;
            bool ours = false;
            // Each event is a header followed by len bytes of padded name, so the next event
            // starts at sizeof(inotify_event) + len.
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name == event->name) ours = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
            // changed is called at most once per read, however many of the events match.
            if (ours && changed) changed();
        }
    }

    int notifyFd_;
    int stopRead_;
    int stopWrite_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<FileWatch> InotifyFileWatcher::watch(const std::string& path,
                                                     std::function<void()> changed) {
    const std::filesystem::path file(path);
    const std::string folder = file.parent_path().string();
    const int notifyFd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (notifyFd == -1) return nullptr;
    int stop[2];
    // A bare file name has an empty parent path, so its folder is taken as ".".
    if (inotify_add_watch(notifyFd, folder.empty() ? "." : folder.c_str(),
                          IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_MOVED_TO) == -1 ||
        pipe2(stop, O_CLOEXEC) == -1) {
        // The || stops at the first failure, so pipe2 has opened nothing when inotify_add_watch
        // fails, and the inotify descriptor is the only one left to close.
        close(notifyFd);
        return nullptr;
    }
    return std::make_unique<InotifyWatch>(notifyFd, stop[0], stop[1], file.filename().string(),
                                          std::move(changed));
}

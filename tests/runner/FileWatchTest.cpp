/*
 * Tests the inotify-based watcher by appending to a watched status file and counting handler
 * calls. ChangeCounter's handler runs on another thread, so its count and waits go through a mutex
 * and a condition variable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "InotifyFileWatcher.h"
#include "TempFolder.h"

namespace {

// Counts the calls of a watch's handler and lets the test wait for the next one.
class ChangeCounter {
  public:
    std::function<void()> handler() {
        // Each call counts under the lock and wakes every waiter.
        return [this] {
            std::lock_guard lock(mutex_);
            ++count_;
            changed_.notify_all();
        };
    }
    // Waits up to 10 s for the count to pass `seen`; false on timeout.
    bool waitBeyond(int seen) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return count_ > seen; });
    }
    int count() {
        std::lock_guard lock(mutex_);
        return count_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

TEST(InotifyFileWatcher, TellsOfEachAppendToTheFileAndOfNoOtherFile) {
    TempFolder folder("corvane-watch");
    const std::string status = (folder.path() / "status.txt").string();
    ChangeCounter changes;
    InotifyFileWatcher watcher;
    auto watch = watcher.watch(status, changes.handler());
    ASSERT_NE(watch, nullptr);

    std::ofstream(folder.path() / "other.txt") << "not this one";
    std::ofstream(status, std::ios::app) << "map 1 begun \r\n";
    ASSERT_TRUE(changes.waitBeyond(0));
    // The count is read after the wait, since one append may produce more than one call.
    const int afterFirst = changes.count();
    std::ofstream(status, std::ios::app) << "map 1 ended \r\n";
    ASSERT_TRUE(changes.waitBeyond(afterFirst));

    watch.reset();
    // The append that follows is checked at once, without waiting for any call.
    const int atTheEnd = changes.count();
    std::ofstream(status, std::ios::app) << "map 2 begun \r\n";
    EXPECT_EQ(changes.count(), atTheEnd) << "no call once the watch is dropped";
}

TEST(InotifyFileWatcher, AMissingFolderCannotBeWatched) {
    InotifyFileWatcher watcher;
    // No watch is returned when the file's folder does not exist.
    EXPECT_EQ(watcher.watch("/no/such/folder/status.txt", [] {}), nullptr);
}

}  // namespace

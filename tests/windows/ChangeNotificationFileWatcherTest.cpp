/*
 * Checks that a watch on a file calls back after an append and makes no further call once the
 * returned handle is reset, and that a file in a missing folder gets no watch. The call count is
 * guarded by a mutex and signalled through a condition variable, since the callback can arrive on
 * another thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "ChangeNotificationFileWatcher.h"
#include "TempFolder.h"

namespace {

TEST(ChangeNotificationFileWatcher, TellsOfAnAppendAndStopsWhenDropped) {
    TempFolder folder("corvane-watch");
    const std::string status = (folder.path() / "status.txt").string();
    std::mutex mutex;
    std::condition_variable changed;
    int calls = 0;
    ChangeNotificationFileWatcher watcher;
    auto watch = watcher.watch(status, [&] {
        std::lock_guard lock(mutex);
        ++calls;
        changed.notify_all();
    });
    ASSERT_NE(watch, nullptr);

    std::ofstream(status, std::ios::app) << "map 1 begun \r\n";
    {
        std::unique_lock lock(mutex);
        // The predicate also covers a call that landed before the wait began.
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return calls > 0; }));
    }
    watch.reset();
    int atTheEnd = 0;
    {
        std::lock_guard lock(mutex);
        atTheEnd = calls;
    }
    std::ofstream(status, std::ios::app) << "map 1 ended \r\n";
    std::lock_guard lock(mutex);
    EXPECT_EQ(calls, atTheEnd) << "no call once the watch is dropped";
}

TEST(ChangeNotificationFileWatcher, AMissingFolderCannotBeWatched) {
    ChangeNotificationFileWatcher watcher;
    EXPECT_EQ(watcher.watch("C:\\no\\such\\folder\\status.txt", [] {}), nullptr);
}

}  // namespace

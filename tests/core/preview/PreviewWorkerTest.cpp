/*
 * Tests a worker that builds map previews through a supplied maker function and hands each result
 * to a Ready callback. The maker must run off the calling thread: the first test waits for a.bsp's
 * make call while that call is still blocked. SlowMaker blocks inside make until released, so
 * requests can pile up while one preview is being built. Its mutex and condition variable guard
 * the made and delivered lists, which the tests poll through waitFor. The tests check that only
 * the newest pending request is built and delivered, and that a preview built once is delivered
 * again without another make call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "preview/PreviewWorker.h"

namespace {

using namespace std::chrono_literals;

// Makes a preview captioned with the map's path, holding back while asked
// to, and records what it was asked for and what was delivered.
struct SlowMaker {
    // Guards held, made and delivered; make, the deliver callback, waitFor and release all take
    // it.
    std::mutex mutex;
    std::condition_variable changed;
    // Starts true, so the first make call blocks until release; the second test clears it before
    // any request.
    bool held = true;
    std::vector<std::string> made;
    std::vector<std::string> delivered;

    // Records the path and notifies before waiting, so a test waiting on made.size() wakes while
    // this call is still blocked. The returned caption is the path, which deliver records.
    MapPreview make(const PreviewSource& source) {
        std::unique_lock lock(mutex);
        made.push_back(source.bspPath);
        changed.notify_all();
        changed.wait(lock, [this] { return !held; });
        return MapPreview{MapPreview::Kind::Drawing, {}, source.bspPath};
    }
    // The callback captures this, so the SlowMaker must outlive every delivery the worker makes.
    PreviewWorker::Ready deliver() {
        return [this](std::shared_ptr<const MapPreview> preview) {
            std::lock_guard lock(mutex);
            delivered.push_back(preview->caption);
            changed.notify_all();
        };
    }
    // Returns false after ten seconds, so ASSERT_TRUE fails instead of the test hanging on a lost
    // notification.
    template <typename Condition>
    bool waitFor(Condition condition) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return condition(); });
    }
    // Clears held under the lock and wakes the blocked make call.
    void release() {
        std::lock_guard lock(mutex);
        held = false;
        changed.notify_all();
    }
};

TEST(PreviewWorker, OnlyTheLatestSelectionIsShownAndEachMapIsMadeOnce) {
    SlowMaker maker;
    PreviewWorker worker([&](const PreviewSource& s) { return maker.make(s); });
    worker.request({.bspPath = "a.bsp"}, maker.deliver());
    // a.bsp is now inside make and blocked, so b.bsp and c.bsp can only wait behind it.
    ASSERT_TRUE(maker.waitFor([&] { return maker.made.size() == 1; }));
    worker.request({.bspPath = "b.bsp"}, maker.deliver());  // replaced before it starts
    worker.request({.bspPath = "c.bsp"}, maker.deliver());
    maker.release();
    // The expected end state: a.bsp finished but superseded, c.bsp built and delivered, b.bsp
    // never built.
    ASSERT_TRUE(maker.waitFor([&] { return maker.made.size() == 2 && !maker.delivered.empty(); }));
    EXPECT_EQ(maker.made, (std::vector<std::string>{"a.bsp", "c.bsp"}));
    EXPECT_EQ(maker.delivered, std::vector<std::string>{"c.bsp"});

    // Kept for the session: shown at once, never made again.
    worker.request({.bspPath = "c.bsp"}, maker.deliver());
    // This is checked without waitFor, so a kept preview must be delivered during the request call
    // itself.
    EXPECT_EQ(maker.delivered, (std::vector<std::string>{"c.bsp", "c.bsp"}));
    EXPECT_EQ(maker.made.size(), 2u);
}

TEST(PreviewWorker, AKeptMapChosenWhileAnotherIsMadeStaysShown) {
    SlowMaker maker;
    // Not held, so kept.bsp is built and delivered at once and becomes kept.
    maker.held = false;
    PreviewWorker worker([&](const PreviewSource& s) { return maker.make(s); });
    worker.request({.bspPath = "kept.bsp"}, maker.deliver());
    ASSERT_TRUE(maker.waitFor([&] { return maker.delivered.size() == 1; }));
    {
        // make reads held under this mutex on the worker's thread, so the write takes it too.
        std::lock_guard lock(maker.mutex);
        maker.held = true;
    }
    worker.request({.bspPath = "slow.bsp"}, maker.deliver());
    // Waits until slow.bsp's make call is blocked.
    ASSERT_TRUE(maker.waitFor([&] { return maker.made.size() == 2; }));
    // kept.bsp is already kept, so it is delivered at once even though slow.bsp is still being
    // built.
    worker.request({.bspPath = "kept.bsp"}, maker.deliver());
    maker.release();
    // One thread makes them in turn: once last.bsp is shown, slow.bsp was
    // finished and held back.
    worker.request({.bspPath = "last.bsp"}, maker.deliver());
    ASSERT_TRUE(maker.waitFor([&] { return maker.delivered.size() == 3; }));
    // slow.bsp never appears: it was superseded before it finished.
    EXPECT_EQ(maker.delivered, (std::vector<std::string>{"kept.bsp", "kept.bsp", "last.bsp"}));
}

}  // namespace

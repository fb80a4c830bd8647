/*
 * Runs previews on one thread fed by a single pending slot and a generation count. request checks
 * the cache, otherwise replaces the pending request and wakes run, which makes the preview, caches
 * it and hands it over only if no newer request came. The cache drops its oldest entry past
 * keptLimit_.
 */
#include "preview/PreviewWorker.h"

PreviewWorker::PreviewWorker(Maker make, std::size_t kept)
    : make_(std::move(make)), keptLimit_(kept) {}

PreviewWorker::~PreviewWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Drops a waiting request so run returns instead of starting it.
        pending_.reset();
    }
    wake_.notify_one();
    // Waits for a preview being made to finish first.
    if (thread_.joinable()) thread_.join();
}

void PreviewWorker::request(const PreviewSource& source, Ready ready) {
    if (std::shared_ptr<const MapPreview> kept = keptPreview(source.key())) {
        {
            std::lock_guard lock(mutex_);
            ++latest_;  // a preview still being made must not replace this one
            pending_.reset();
        }
        ready(std::move(kept));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_ = Request{source, std::move(ready), ++latest_};
    }
    // The thread starts with the first picture asked for, not with the window.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void PreviewWorker::run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            // Wakes on stop or on a new request.
            wake_.wait(lock, [this] { return stopping_ || pending_; });
            if (stopping_) return;
            request = std::move(*pending_);
            pending_.reset();
        }
        const std::string key = request.source.key();
        // Checked again: an earlier request for the same map may have cached it meanwhile.
        std::shared_ptr<const MapPreview> preview = keptPreview(key);
        if (!preview) {
            // Made without the lock, so requests can arrive during it.
            preview = std::make_shared<const MapPreview>(make_(request.source));
            keep(key, preview);
        }
        std::unique_lock lock(mutex_);
        if (request.generation == latest_ && !stopping_) {
            // ready is called unlocked, so it may call request without blocking on mutex_.
            lock.unlock();
            request.ready(std::move(preview));
        }
    }
}

std::shared_ptr<const MapPreview> PreviewWorker::keptPreview(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto found = kept_.find(key);
    return found == kept_.end() ? nullptr : found->second;
}

void PreviewWorker::keep(const std::string& key, std::shared_ptr<const MapPreview> preview) {
    std::lock_guard lock(mutex_);
    // Eviction follows the order previews were first kept, not last used.
    if (kept_.emplace(key, std::move(preview)).second) keptOrder_.push_back(key);
    if (keptOrder_.size() > keptLimit_) {
        kept_.erase(keptOrder_.front());
        keptOrder_.pop_front();
    }
}

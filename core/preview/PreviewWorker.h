#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "preview/MapPreview.h"
#include "preview/PreviewSource.h"

// Makes previews on a thread of its own, one at a time, so the list never
// waits for a picture; the thread starts with the first request, which comes
// from the window's thread as every request does. Only the latest request
// counts: one not yet started when another comes is dropped. Previews are kept
// for the session.
class PreviewWorker {
  public:
    using Maker = std::function<MapPreview(const PreviewSource&)>;
    // Called with the finished preview: at once from request() when it is
    // kept, otherwise on the worker's thread, and only while no newer request
    // has come.
    using Ready = std::function<void(std::shared_ptr<const MapPreview>)>;

    explicit PreviewWorker(Maker make = previewOf, std::size_t kept = kKeptPreviews);
    ~PreviewWorker();
    PreviewWorker(const PreviewWorker&) = delete;
    PreviewWorker& operator=(const PreviewWorker&) = delete;

    void request(const PreviewSource& source, Ready ready);

    // A preview is a picture of at most a few megabytes; this many cover a
    // game's maps folder.
    static constexpr std::size_t kKeptPreviews = 128;

  private:
    struct Request {
        PreviewSource source;
        Ready ready;
        unsigned generation = 0;
    };

    void run();
    std::shared_ptr<const MapPreview> keptPreview(const std::string& key);
    void keep(const std::string& key, std::shared_ptr<const MapPreview> preview);

    Maker make_;
    std::size_t keptLimit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> pending_;
    bool stopping_ = false;
    unsigned latest_ = 0;  // the generation of the latest request
    std::map<std::string, std::shared_ptr<const MapPreview>> kept_;
    std::deque<std::string> keptOrder_;
    std::thread thread_;
};

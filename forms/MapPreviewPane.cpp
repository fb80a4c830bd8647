/*
 * Hands each selected map to a background worker, then shows the finished preview on the
 * user-interface thread only if it still belongs to the latest selection.
 */
#include "MapPreviewPane.h"

#include "Application.h"

MapPreviewPane::MapPreviewPane(Picture& picture, Label& caption, PreviewWorker::Maker make)
    : picture_(picture),
      caption_(caption),
      self_(std::make_shared<MapPreviewPane*>(this)),
      worker_(std::move(make)) {
    // The picture is centred in the pane; its caption goes under it.
    caption_.setAlignment(TextAlignment::Centre);
}

// Queued callbacks reach the pane only through this shared cell; nulling it makes any that still
// run find no pane and touch nothing.
MapPreviewPane::~MapPreviewPane() {
    *self_ = nullptr;
}

void MapPreviewPane::show(const PreviewSource& source) {
    const std::string key = source.key();
    // Selecting the map already wanted starts no second request.
    if (key == wanted_) return;
    wanted_ = key;
    std::weak_ptr<MapPreviewPane*> pane = self_;
    worker_.request(source, [pane, key](std::shared_ptr<const MapPreview> preview) {
        postToUiThread([pane, key, preview] {
            if (const auto self = pane.lock(); self && *self) (*self)->present(key, *preview);
        });
    });
}

void MapPreviewPane::clear() {
    wanted_.clear();
    picture_.clear();
    caption_.setCaption("");
}

void MapPreviewPane::present(const std::string& key, const MapPreview& preview) {
    // A late result for an earlier selection is dropped here.
    if (key != wanted_) return;
    picture_.setImage(preview.picture.width, preview.picture.height, preview.picture.pixels);
    caption_.setCaption(preview.caption);
}

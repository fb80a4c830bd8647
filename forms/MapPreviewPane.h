#pragma once

#include <memory>
#include <string>

#include "Label.h"
#include "Picture.h"
#include "preview/PreviewSource.h"
#include "preview/PreviewWorker.h"

// The preview beside the map list: the selected map's level picture or its
// drawing, with a caption saying which and how large the map is. Made in the
// background; the list never waits for it, and only the latest selection is
// shown.
class MapPreviewPane {
  public:
    MapPreviewPane(Picture& picture, Label& caption, PreviewWorker::Maker make = previewOf);
    ~MapPreviewPane();
    MapPreviewPane(const MapPreviewPane&) = delete;
    MapPreviewPane& operator=(const MapPreviewPane&) = delete;

    // Shows this map's preview once it is ready.
    void show(const PreviewSource& source);
    // Nothing selected: an empty pane.
    void clear();

  private:
    void present(const std::string& key, const MapPreview& preview);

    Picture& picture_;
    Label& caption_;
    std::string wanted_;  // the key of the map whose preview belongs in the pane
    // Work posted to the user-interface thread checks this before touching the pane.
    std::shared_ptr<MapPreviewPane*> self_;
    PreviewWorker worker_;
};

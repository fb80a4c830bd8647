#pragma once

#include <string>
#include <string_view>

#include "preview/PreviewSource.h"
#include "preview/RgbaImage.h"

// What the preview pane shows for one map.
struct MapPreview {
    enum class Kind { LevelPicture, Drawing, Nothing };
    Kind kind = Kind::Nothing;
    RgbaImage picture;
    std::string
        caption;  // "level picture, 4096 x 3072 units", "drawn from the map, ...", "no preview"
};

// The longest side of a drawing, in pixels: the pane scales it to fit.
inline constexpr int kDrawingSide = 512;

// The map's level picture when one is found and decodes, else its drawing
// from above, else "no preview". Reads files and archives: call it off the
// user-interface thread.
MapPreview previewOf(const PreviewSource& source);

// The drawing alone, from the map's bytes.
MapPreview drawnPreviewOf(std::string_view bspBytes);

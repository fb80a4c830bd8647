/*
 * Builds what the preview pane shows for a map. Its bytes come from the loose file or its archive,
 * a BspWorld is built from them, and level pictures are offered to the decoder; the first that
 * decodes is kept, and failing that a top-down drawing is made. Captions name the kind and, when
 * the world was read and has triangles, its size in units.
 */
#include "preview/MapPreview.h"

#include <cmath>

#include "archives/ArchiveEntryBytes.h"
#include "archives/Pk3Archive.h"
#include "maps/BspWorld.h"
#include "maps/WholeFile.h"
#include "preview/LevelShotSearch.h"
#include "preview/PictureDecoding.h"
#include "preview/TopDownDrawing.h"

namespace {

constexpr const char* kLevelPicture = "level picture";
constexpr const char* kDrawnFromTheMap = "drawn from the map";
constexpr const char* kNoPreview = "no preview";

std::string mapBytes(const PreviewSource& source) {
    // Read failures are not reported: whatever bytes came are used.
    if (!source.bspPath.empty()) return readWholeFile(source.bspPath).bytes;
    return readArchiveEntryNamed(source.archivePath, {source.entryName}, kLargestArchiveMap).bytes;
}

// "4096 x 3072 units": across (x) by down the picture (y).
std::string sizeText(const BspWorld& world) {
    const auto units = [](float from, float to) {
        // Rounded to whole units: mins.x -2048 and maxs.x 2048 give "4096".
        return std::to_string(static_cast<long long>(std::lround(to - from)));
    };
    return units(world.mins.x, world.maxs.x) + " x " + units(world.mins.y, world.maxs.y) + " units";
}

std::string captionOf(const char* kind, const BspWorld& world) {
    if (!world.failure.empty() || world.triangles.empty()) return kind;
    return std::string(kind) + ", " + sizeText(world);
}

MapPreview drawingOf(const BspWorld& world) {
    MapPreview preview;
    preview.picture = drawFromAbove(world, kDrawingSide);
    // A failed world or an empty drawing gives Kind::Nothing with no picture.
    if (!world.failure.empty() || preview.picture.empty()) {
        preview.caption = kNoPreview;
        preview.picture = {};
        return preview;
    }
    preview.kind = MapPreview::Kind::Drawing;
    preview.caption = captionOf(kDrawnFromTheMap, world);
    return preview;
}

}  // namespace

MapPreview drawnPreviewOf(std::string_view bspBytes) {
    return drawingOf(bspWorldOf(bspBytes));
}

MapPreview previewOf(const PreviewSource& source) {
    const BspWorld world = bspWorldOf(mapBytes(source));
    MapPreview preview;
    // Leaves each decoded picture in preview, so the accepted one is already in place; a refused
    // one is empty and the next try overwrites it.
    const auto decodes = [&](const std::string& bytes) {
        preview.picture = decodePicture(bytes);
        return !preview.picture.empty();
    };
    // When nothing decodes, drawingOf starts a fresh preview.
    if (findLevelShot(source, decodes)) {
        preview.kind = MapPreview::Kind::LevelPicture;
        preview.caption = captionOf(kLevelPicture, world);
        return preview;
    }
    return drawingOf(world);
}

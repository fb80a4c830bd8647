/*
 * Tests drawing a BSP world from above into an image and wrapping that image as a MapPreview. A
 * built rectangle map is compared pixel by pixel through asText. Two real test maps must draw, and
 * damaged inputs must give the "no preview" result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PreviewFixture.h"
#include "TempFolder.h"
#include "maps/BspWorld.h"
#include "preview/MapPreview.h"
#include "preview/TopDownDrawing.h"

namespace {

TEST(TopDownDrawing, ARectangleMapIsDrawnFromAboveInItsProportionsHigherLighter) {
    // An empty failure string means the bytes were parsed.
    const BspWorld world = bspWorldOf(rectangleMap().bytes());
    ASSERT_EQ(world.failure, "");
    // At 16 columns, 1024 units give 64 units per column, and the 512-unit depth gives 8 rows,
    // keeping 2:1. The floor (x 0..384) fills 6 columns, the gap (384..512) 2 columns, and the
    // east part the last 8. North is the top row: the patch at height 64 shows as 'o' in the upper
    // four rows, and the platform at 128 shows as '#' in the lower four.
    EXPECT_EQ(asText(drawFromAbove(world, 16)), R"(++++++..oooooooo
++++++..oooooooo
++++++..oooooooo
++++++..oooooooo
++++++..########
++++++..########
++++++..########
++++++..########
)");
    // drawnPreviewOf works straight from bytes; the caption reports the map's extent, and the
    // picture keeps the same 2:1 as the drawing.
    const MapPreview preview = drawnPreviewOf(rectangleMap().bytes());
    EXPECT_EQ(preview.kind, MapPreview::Kind::Drawing);
    EXPECT_EQ(preview.caption, "drawn from the map, 1024 x 512 units");
    EXPECT_EQ(preview.picture.width, kDrawingSide);
    EXPECT_EQ(preview.picture.height, kDrawingSide / 2);
}

TEST(TopDownDrawing, RealMapsOfBothEnginesAreDrawn) {
    for (const char* name : {"testbox.bsp", "etbox.bsp"}) {
        // Each map must give a non-empty Drawing.
        const MapPreview preview = drawnPreviewOf(readBytes(testData(name)));
        EXPECT_EQ(preview.kind, MapPreview::Kind::Drawing) << name;
        EXPECT_FALSE(preview.picture.empty()) << name;
    }
    // The box's floor is its only upward face: one level, drawn in a light
    // grey, neither a dark square that looks empty nor the window's white.
    const std::string box = asText(drawFromAbove(bspWorldOf(readBytes(testData("testbox.bsp"))), 8));
    // asText reads grey below 100 as '+', below 200 as 'o' and the rest as '#', so a single level
    // must land in the middle band only.
    EXPECT_NE(box.find('o'), std::string::npos) << box;
    EXPECT_EQ(box.find_first_of("+#"), std::string::npos) << box;
}

TEST(TopDownDrawing, ADamagedMapShowsNoPreviewAndBadTrianglesAreLeftOut) {
    const std::string good = rectangleMap().bytes();
    BspBuilder farModel = rectangleMap();
    // With only three surfaces, this model's surface range runs past them.
    farModel.models = {{2, 5, 0, 0}};
    BspBuilder farIndexes = rectangleMap();
    // Each of the two triangles holds an out-of-range index (99 or -1 against 17 vertices). The
    // patch surface is dropped, so nothing drawable remains.
    farIndexes.indexes = {0, 1, 99, -1, 2, 3};
    farIndexes.surfaces.resize(2);
    BspBuilder bigPatch = rectangleMap();
    // A 300 x 300 patch needs far more than the 17 vertices present.
    bigPatch.surfaces = {{2, 8, 9, 0, 0, 300, 300}};
    BspBuilder notANumber = rectangleMap();
    notANumber.vertices[0].x = std::numeric_limits<float>::quiet_NaN();
    // Only the floor remains, so its NaN corner is the sole thing the drawing can reject.
    notANumber.surfaces.resize(1);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut inside the header", good.substr(0, 40)},
        {"a world model past its surfaces", farModel.bytes()},
        {"every index out of range", farIndexes.bytes()},
        {"a patch larger than its vertices", bigPatch.bytes()},
        {"a corner that is not a number", notANumber.bytes()},
    };
    // Every damaged case must give kind Nothing, the "no preview" caption and an empty picture.
    for (const Case& c : cases) {
        const MapPreview preview = drawnPreviewOf(c.bytes);
        EXPECT_EQ(preview.kind, MapPreview::Kind::Nothing) << c.name;
        EXPECT_EQ(preview.caption, "no preview") << c.name;
        EXPECT_TRUE(preview.picture.empty()) << c.name;
    }
}

}  // namespace

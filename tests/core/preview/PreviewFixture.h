#pragma once

#include <string>

#include "BspBuilder.h"
#include "preview/PreviewSource.h"
#include "preview/RgbaImage.h"
#include "settings/PathRules.h"

// A map of 1024 x 512 units, seen from above: a floor at height 0 on the
// west (x 0..384), a platform at 128 on the south-east, a patch at 64 on the
// north-east, nothing in between, and a ceiling over all of it.
inline BspBuilder rectangleMap() {
    BspBuilder bsp;
    bsp.entities = "{\n\"classname\" \"worldspawn\"\n}\n";
    bsp.vertices = {
        {0, 0, 0},      {384, 0, 0},     {384, 512, 0},    {0, 512, 0},      // floor
        {512, 0, 128},  {1024, 0, 128},  {1024, 256, 128}, {512, 256, 128},  // platform
        {512, 256, 64}, {768, 256, 64},  {1024, 256, 64},                    // patch grid
        {512, 384, 64}, {768, 384, 64},  {1024, 384, 64},  {512, 512, 64},
        {768, 512, 64}, {1024, 512, 64},
    };
    bsp.indexes = {0, 1, 2, 0, 2, 3};
    bsp.surfaces = {
        {1, 0, 4, 0, 6},        // planar, two triangles
        {3, 4, 4, 0, 6},        // a triangle soup using the same indexes
        {2, 8, 9, 0, 0, 3, 3},  // a 3 x 3 patch
    };
    bsp.models = {{0, 3, 0, 0}};
    return bsp;
}

// The map's drawing as text: . background, + low, o middle, # high.
inline std::string asText(const RgbaImage& image) {
    std::string text;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* pixel = &image.pixels[(std::size_t(y) * image.width + x) * 4];
            const bool grey = pixel[0] == pixel[1] && pixel[1] == pixel[2];
            text += !grey ? '.' : pixel[0] < 100 ? '+' : pixel[0] < 200 ? 'o' : '#';
        }
        text += '\n';
    }
    return text;
}

inline PreviewSource archived(const std::string& archive, const std::string& entry,
                              const std::string& listedFolder) {
    return {.archivePath = archive,
            .entryName = entry,
            .listedFolder = listedFolder,
            .separator = kNativeSeparator};
}

inline PreviewSource loose(const std::string& bspPath, const std::string& listedFolder) {
    return {.bspPath = bspPath, .listedFolder = listedFolder, .separator = kNativeSeparator};
}

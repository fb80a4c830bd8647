#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One entity of a compiled map, with what its model holds.
struct BspEntity {
    std::string classname;
    // The model it uses: 0 for worldspawn, N for "model" "*N", -1 for none
    // (a light, a player start, an entity that shows a model file).
    int model = -1;
    std::size_t brushes = 0;
    std::size_t patches = 0;
};

// A model that no entity uses: the compiler kept it, the game never shows it,
// and a converter, which writes entities, never writes it.
struct BspUnusedModel {
    int model = 0;
    std::size_t brushes = 0;
    std::size_t patches = 0;
};

// What a compiled map holds, as a converter can give it back.
struct BspContents {
    std::vector<BspEntity> entities;
    std::vector<BspUnusedModel> unusedModels;
    std::string failure;  // why the file could not be read; empty when it was
};

// Reads the entities of a Quake 3, RTCW or Enemy Territory map (IBSP 46 or
// 47) and counts each one's brushes and patches from its model. A damaged or
// foreign file gives a failure, never a crash.
BspContents readBspContents(const std::string& path);

// The same from the file's bytes.
BspContents bspContentsOf(std::string_view bytes);

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entity of a map source, as an editor loads it.
struct MapEntity {
    std::string classname;
    std::size_t brushes = 0;  // not counting origin brushes
    // Brushes with every face textured common/origin: they mark the pivot of
    // a rotating entity and are no part of what the game shows.
    std::size_t originBrushes = 0;
    std::size_t patches = 0;
    std::size_t thinBrushes = 0;  // not counted in brushes either: see ThinBrush
};

// A block opened in an entity and never closed, with nothing inside: what
// q3map2 2.5.17 writes for a brush it cannot rebuild. An editor reads all that
// follows as part of that brush.
struct LoneBrace {
    std::size_t entity = 0;
    std::size_t brush = 0;   // the block's place among its entity's brushes and patches, from 0
    std::size_t offset = 0;  // of the brace in the text
    std::size_t line = 0;    // from 1
};

// A closed brush of fewer than 4 faces, which encloses no space: both q3map2
// builds write one now and then for a brush they could not rebuild whole. An
// editor loads the file and drops the brush, so it is something missing, not
// damage.
struct ThinBrush {
    std::size_t entity = 0;
    std::size_t brush = 0;  // as in LoneBrace
    std::size_t faces = 0;
    std::size_t offset = 0;  // of its opening brace
    std::size_t line = 0;
};

// The first thing in a map source that an editor cannot load, other than a lone brace.
struct MapFault {
    std::string text;  // "brush 3 of entity 2 has 2 faces" (no line)
    std::size_t offset = 0;
    std::size_t line = 0;
};

struct MapContents {
    // Every entity read; in a damaged file, up to the fault.
    std::vector<MapEntity> entities;
    std::vector<LoneBrace> loneBraces;
    std::vector<ThinBrush> thinBrushes;
    std::optional<MapFault> fault;  // reading stopped there
    bool cutOff = false;            // the text ends inside a block: the fault says which
    std::string failure;            // the file could not be read; empty when it was

    // Every block closed, every brush whole, nothing after the last entity.
    bool sound() const { return failure.empty() && !fault && loneBraces.empty(); }
    // Damaged only in the way q3map2 2.5.17 damages a map, which can be mended.
    bool onlyLoneBraces() const { return failure.empty() && !fault && !loneBraces.empty(); }
};

// Reads a map source in any format q3map2 writes (Quake 3 faces, brush
// primitives, Valve 220 faces) with its patches, and checks its structure:
// every block closed, every brush with at least one face, nothing after the
// last entity; brushes of 1 to 3 faces are listed apart. Braces inside quoted values and after "//"
// are text.
MapContents readMapText(std::string_view text);

MapContents readMapFile(const std::string& path);

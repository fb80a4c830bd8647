#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What a .map holds, as a map maker counts it.
struct MapCounts {
    std::size_t brushes = 0;
    std::size_t patches = 0;
    std::size_t entities = 0;
    bool operator==(const MapCounts&) const = default;
};

// Counts the map text as q3map2 writes it in any of its formats: an entity is a
// block at the top level; each block inside an entity is a brush (plain
// faces, Valve 220 faces, brushDef, brushDef3) or a patch (patchDef2,
// patchDef3 and their kin). Braces count only as words of their own, never
// inside a quoted value or after "//". A damaged file is counted as far as it
// makes sense; a stray closing brace is ignored.
MapCounts countMap(std::string_view text);

struct MapCountsOrFailure {
    std::optional<MapCounts> counts;
    std::string failure;  // why the file could not be read
};

// Reads the file whole and counts it.
MapCountsOrFailure countMapFile(const std::filesystem::path& path);

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "maps/BspReader.h"
#include "maps/MapReader.h"

enum class MapVerdictKind {
    Complete,    // everything the .bsp's entities hold came back
    Incomplete,  // sound, but something the .bsp holds was not written
    Damaged,     // an editor cannot load it (mendable says whether mendLoneBraces can help)
    CutOff,      // the file ends inside a block: the writing stopped
    Unreadable,  // the .bsp or the .map could not be read
};

// A written .map checked against the .bsp it came from.
struct MapVerdict {
    MapVerdictKind kind = MapVerdictKind::Unreadable;
    // One line, the numbers first:
    //   "all of it: 747 brushes, 0 patches, 71 entities"
    //   "3,336 of 3,338 brushes (2 the converter could not rebuild), 16 of 16 patches, ..."
    //   "mended: 2 unclosed brushes removed; all of it: ..."
    //   "damaged: brush 1419 of entity 0 is not closed (line 14370)"
    //   "cut off: 283 of 575 brushes, 0 of 0 patches, 1 of 74 entities; the file ends ..."
    //   "unreadable: the .map could not be read: No such file or directory"
    std::string summary;
    // One line per entity that differs from the .bsp and per note that explains a
    // difference (an origin brush, a model no entity uses); for a damaged file,
    // its faults.
    std::vector<std::string> lines;
    bool mendable = false;         // damaged only by lone braces
    std::size_t mendedBraces = 0;  // lone braces removed before this check

    // The summary and the lines, one a line.
    std::string detail() const;
};

// Compares what came back with what the .bsp holds. Entities are matched in
// order by classname; an entity's brushes do not count an origin brush, which
// a converter adds to rotating entities as an editor expects.
MapVerdict verifyMap(const BspContents& bsp, const MapContents& map, std::size_t mendedBraces = 0);

// The failure text of an unreadable .bsp, as a verdict.
MapVerdict unreadableBsp(const BspContents& bsp);

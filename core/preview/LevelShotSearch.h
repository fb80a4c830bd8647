#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "preview/PreviewSource.h"

// The names a game gives a map's level picture, in the order they are tried:
// levelshots/<map>.jpg, .tga, .png.
std::vector<std::string> levelShotNames(const std::string& mapName);

// The map's name: its file name without the .bsp.
std::string previewMapName(const PreviewSource& source);

// Offers the map's level pictures to `accept`, best first, until it takes
// one: from the map's own archive, then the listed folder's other archives,
// then a levelshots folder beside the maps folder; names are matched
// case-blind. A picture that does not decode is refused and the search goes
// on. The accepted file's place, or nothing.
std::optional<std::string> findLevelShot(const PreviewSource& source,
                                         const std::function<bool(const std::string&)>& accept);

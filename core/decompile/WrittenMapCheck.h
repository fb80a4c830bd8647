#pragma once

#include <optional>

#include "results/RunResults.h"

// Checks a .map a run wrote against the map it came from, after mending the
// unclosed brushes q3map2 2.5.17 leaves: the verdict in the row's words. A
// map inside an archive is read out of it again. Nothing for a map with
// nothing to check against, which is then only counted.
std::optional<WrittenCheck> checkWrittenMap(const RunMap& map);

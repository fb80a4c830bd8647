#pragma once

#include <optional>

#include "results/RunResults.h"

// Checks a .map a run wrote against the map it came from, after mending the
// unclosed brushes q3map2 2.5.17 leaves: the verdict in the row's words.
// Nothing for a map whose .bsp cannot be read after the run (one inside an
// archive), which is then only counted.
std::optional<WrittenCheck> checkWrittenMap(const RunMap& map);

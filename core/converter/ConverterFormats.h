#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether the converter's usage, as printed when it runs with no arguments,
// points to "-help". Builds that have no -help take it for a map name and
// fail on "-help.map", so they are never asked.
bool offersHelp(std::string_view noArgumentOutput);

// The formats "-help convert" lists for -format, in its order: from
// "(available: map, map_bp, map_220, ase, obj, or game names)", whose items
// may run over several lines. Items of several words are left out. Nothing
// when the output has no such list.
std::vector<std::string> formatsFromHelp(std::string_view helpOutput);

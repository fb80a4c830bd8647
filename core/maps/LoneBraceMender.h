#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "maps/MapReader.h"

struct MendResult {
    std::size_t removed = 0;  // lone braces taken out; 0 when there was nothing to mend
    std::string failure;      // why the file was left as it was; empty when mended or sound
};

// The text without its lone braces. A brace alone on its line goes with its
// line (its indentation and line end); every other byte stays as it was,
// the converter's "// brush N" comment included.
std::string withoutLoneBraces(std::string_view text, const std::vector<LoneBrace>& braces);

// Mends a .map whose only damage is lone braces (what q3map2 2.5.17 writes
// for brushes it cannot rebuild). The mended text is written beside it under
// a temporary name and renamed over it, so the .map is never half written.
// A .map with any other fault, cut off, or read-only is left untouched, and
// the failure says why.
MendResult mendLoneBraces(const std::string& path);

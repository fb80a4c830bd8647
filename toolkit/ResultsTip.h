#pragma once

#include <string>
#include <vector>

// The tip over a results row: each non-empty cell whole on a line of its own,
// after its column's heading ("Result: 6 brushes, 0 patches, ..."), so a cell
// cut in its column can always be read.
std::string resultsRowTip(const std::vector<std::string>& headings,
                          const std::vector<std::string>& cells);

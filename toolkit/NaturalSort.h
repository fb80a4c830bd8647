#pragma once

#include <string>
#include <string_view>
#include <vector>

// Names in the order a person reads them: case aside, a run of digits by its
// number ("map2" before "map10"), blanks and punctuation before digits and
// digits before letters. Names equal in that order keep a fixed order of their
// own (by their bytes), so a list never changes between two readings.
// UTF-8 text; plain C++, the same for every body.
bool naturalLess(std::string_view a, std::string_view b);
void sortNaturally(std::vector<std::string>& names);

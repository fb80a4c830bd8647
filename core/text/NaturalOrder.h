#pragma once

#include <string>
#include <string_view>
#include <vector>

// Names in the order a person reads them: case aside, a run of digits by its
// number ("map2" before "map10"), blanks and punctuation before digits, digits
// before letters, and an accented Latin letter beside its base letter ("é"
// with "e", "ß" as "ss"). Names equal in that order keep a fixed order of
// their own (by their bytes), so a list never changes between two readings.
// UTF-8 text; the one order of every list of names in the program.
bool naturalLess(std::string_view a, std::string_view b);
void sortNaturally(std::vector<std::string>& names);

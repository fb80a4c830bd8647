#pragma once

#include <string_view>

// Names as a person reads them: letters without regard to case, and runs of
// digits by their value, so map2 comes before map10. Names that differ only
// in case or leading zeros still get a fixed order.
bool naturalLess(std::string_view a, std::string_view b);

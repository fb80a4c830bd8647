#pragma once

#include <vector>

// Where sideways scrolling of a list of columns lands, a column per step:
// from the offset now (how far the first column's left edge is scrolled out
// of view), the left edge of the next column to the right (a step of 1) or
// the one before (-1), kept between 0 and the farthest the list scrolls.
// Widths and offsets in one unit, whichever the body counts in.
int columnScrollOffset(const std::vector<int>& columnWidths, int offset, int step, int farthest);

/*
 * Snaps a sideways scroll to column left edges, which are built as running sums of the widths.
 */
#include "ColumnScroll.h"

#include <algorithm>

int columnScrollOffset(const std::vector<int>& columnWidths, int offset, int step, int farthest) {
    std::vector<int> edges{0};
    for (const int width : columnWidths) edges.push_back(edges.back() + width);
    int target = offset;
    if (step > 0) {
        // Widths 50 and 80 give edges 0, 50, 130; from offset 50 a right step lands on 130, while
        // from past 130 it lands on farthest.
        const auto next = std::upper_bound(edges.begin(), edges.end(), offset);
        target = next == edges.end() ? farthest : *next;
    } else if (step < 0) {
        const auto before = std::lower_bound(edges.begin(), edges.end(), offset);
        target = before == edges.begin() ? 0 : *(before - 1);
    }
    // A negative farthest is treated as 0, so the result never goes below 0.
    return std::clamp(target, 0, std::max(0, farthest));
}

/*
 * Builds a row's tip: one line per non-empty cell, prefixed with its heading when that column has
 * one.
 */
#include "ResultsTip.h"

std::string resultsRowTip(const std::vector<std::string>& headings,
                          const std::vector<std::string>& cells) {
    std::string tip;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Empty cells add no line, and so no blank lines.
        if (cells[i].empty()) continue;
        if (!tip.empty()) tip += '\n';
        if (i < headings.size() && !headings[i].empty()) tip += headings[i] + ": ";
        tip += cells[i];
    }
    return tip;
}

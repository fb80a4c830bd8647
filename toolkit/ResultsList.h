#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Control.h"

// A column of a results list: its heading and its width.
struct ResultsColumn {
    std::string heading;
    int widthTwips = 0;
};

// A results area: rows of a few text columns (status, map, detail) that the
// form adds, updates and clears; the person can select one row and
// double-click it. Rows are numbered from 0 in the order added. A cell text is
// shown on one line as it stands, cut with "..." where its column is too
// narrow; the tip over a row shows all its cells whole (see ResultsTip.h).
// Scrolling sideways goes a column at a time.
class ResultsList : public Control {
  public:
    ResultsList(Form& form, std::string name);

    // The columns, left to right; set once, before the first row. A row with
    // fewer cells than columns leaves the rest empty; extra cells are ignored.
    void setColumns(const std::vector<ResultsColumn>& columns);

    // Adds a row at the end and brings it into view; returns its number.
    std::size_t addRow(const std::vector<std::string>& cells);
    // Replaces the cells of a row; a number past the end is ignored.
    void setRow(std::size_t row, const std::vector<std::string>& cells);
    // Removes every row.
    void clear();

    std::size_t rowCount() const;
    std::vector<std::string> row(std::size_t row) const;
    // Sizes each column to its widest cell or its heading, whichever is wider,
    // so that every cell is shown whole.
    void fitColumnsToContents();
    std::vector<int> columnWidthsTwips() const;
    // What the tip over a row says; empty past the end.
    std::string rowToolTip(std::size_t row) const;

    // Scrolls sideways as the person's click on the scroll bar's arrow does,
    // a column per step (negative: to the left); how far it is scrolled now,
    // in twips from the first column's left edge.
    void scrollColumns(int steps);
    int scrolledTwips() const;

    // The selected row; rowCount() when none is.
    std::size_t selectedRow() const;

    // The person double-clicked a row (or pressed Enter on it), by its number.
    std::function<void(std::size_t row)> onDoubleClick;

    // Double-clicks a row as the person would: selects it, then raises
    // onDoubleClick. Nothing for a number past the end.
    void doubleClickRow(std::size_t row);

    struct Body;

  private:
    Body& own() const;
};

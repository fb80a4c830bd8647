/*
 * Shows rows of text cells under column headings in a flat, single-selection QTreeWidget. Body
 * keeps the headings next to the widget so that each row's tool tip can be built from headings and
 * cells together. The horizontal scroll bar's arrows are rerouted to move by whole columns, and
 * both activation and doubleClickRow report a row index to onDoubleClick.
 */
#include "ResultsList.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

#include "ColumnScroll.h"
#include "QtBodies.h"
#include "ResultsHeader.h"
#include "ResultsTip.h"

struct ResultsList::Body : ControlBody {
    explicit Body(QTreeWidget* rows) : ControlBody(rows), rows(rows) {}
    QTreeWidget* rows;
    std::vector<std::string> headings;

    // Pads or trims the cells to the column count: with three columns, {"a","b"} is kept as
    // {"a","b",""}, and any cells past the last column are dropped. Every column gets the same
    // tip, built from the kept cells.
    void fill(QTreeWidgetItem& item, const std::vector<std::string>& cells) {
        std::vector<std::string> kept;
        for (int column = 0; column < rows->columnCount(); ++column) {
            const auto index = static_cast<std::size_t>(column);
            kept.push_back(index < cells.size() ? cells[index] : std::string());
            item.setText(column, toQt(kept.back()));
        }
        const QString tip = toQt(resultsRowTip(headings, kept));
        for (int column = 0; column < rows->columnCount(); ++column) item.setToolTip(column, tip);
    }
};

ResultsList::ResultsList(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>(new QTreeWidget(clientOf(form)))) {
    QTreeWidget* rows = own().rows;
    ResultsHeader::replaceHeaderOf(*rows);
    rows->setRootIsDecorated(false);
    rows->setUniformRowHeights(true);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setTextElideMode(Qt::ElideRight);
    // The scroll bar's arrows move a column at a time.
    QScrollBar* sideways = rows->horizontalScrollBar();
    QObject::connect(
        sideways, &QAbstractSlider::actionTriggered, rows, [rows, sideways](int action) {
            // Only the arrow steps are taken over; paging and dragging keep Qt's own movement.
            const int step = action == QAbstractSlider::SliderSingleStepAdd   ? 1
                             : action == QAbstractSlider::SliderSingleStepSub ? -1
                                                                              : 0;
            if (step == 0) return;
            std::vector<int> widths;
            // Widths are collected in on-screen order, so a moved column is stepped over where it
            // is shown.
            for (int column = 0; column < rows->columnCount(); ++column)
                widths.push_back(rows->columnWidth(rows->header()->logicalIndex(column)));
            sideways->setSliderPosition(
                columnScrollOffset(widths, sideways->value(), step, sideways->maximum()));
        });
    // The row index is looked up at the time of activation, so it stays correct after rows are
    // cleared and added again.
    QObject::connect(rows, &QTreeWidget::itemActivated, rows, [this](QTreeWidgetItem* item) {
        if (onDoubleClick)
            onDoubleClick(static_cast<std::size_t>(own().rows->indexOfTopLevelItem(item)));
    });
}

ResultsList::Body& ResultsList::own() const {
    return static_cast<Body&>(body());
}

void ResultsList::setColumns(const std::vector<ResultsColumn>& columns) {
    QTreeWidget* rows = own().rows;
    QStringList headings;
    for (const ResultsColumn& column : columns) {
        headings << toQt(column.heading);
        own().headings.push_back(column.heading);
    }
    // The column count is set before the widths, because setColumnWidth needs the columns to
    // exist.
    rows->setColumnCount(static_cast<int>(columns.size()));
    rows->setHeaderLabels(headings);
    for (std::size_t i = 0; i < columns.size(); ++i)
        rows->setColumnWidth(static_cast<int>(i), twipsToPixels(columns[i].widthTwips));
}

std::size_t ResultsList::addRow(const std::vector<std::string>& cells) {
    auto* item = new QTreeWidgetItem;
    own().fill(*item, cells);
    own().rows->addTopLevelItem(item);
    // Each added row is scrolled into view.
    own().rows->scrollToItem(item);
    // New rows go at the end, so the index is the count minus one.
    return static_cast<std::size_t>(own().rows->topLevelItemCount() - 1);
}

void ResultsList::setRow(std::size_t row, const std::vector<std::string>& cells) {
    // An out-of-range row gives a null item and is ignored.
    if (QTreeWidgetItem* item = own().rows->topLevelItem(static_cast<int>(row)))
        own().fill(*item, cells);
}

void ResultsList::clear() {
    own().rows->clear();
}

void ResultsList::fitColumnsToContents() {
    QTreeWidget* rows = own().rows;
    for (int column = 0; column < rows->columnCount(); ++column) {
        // The heading counts as well as the cells.
        rows->resizeColumnToContents(column);
        // The cells' fitted width is read back before it is compared with the heading's width.
        const int cells = rows->columnWidth(column);
        const int heading = rows->header()->sectionSizeHint(column);
        rows->setColumnWidth(column, std::max(cells, heading));
    }
}

std::vector<int> ResultsList::columnWidthsTwips() const {
    std::vector<int> widths;
    for (int column = 0; column < own().rows->columnCount(); ++column)
        widths.push_back(own().rows->columnWidth(column) * kTwipsPerPixel);
    return widths;
}

std::string ResultsList::rowToolTip(std::size_t row) const {
    const QTreeWidgetItem* item = own().rows->topLevelItem(static_cast<int>(row));
    return item ? fromQt(item->toolTip(0)) : std::string();
}

void ResultsList::scrollColumns(int steps) {
    QScrollBar* bar = own().rows->horizontalScrollBar();
    // Each step goes through the scroll bar's action, so it is caught by the column-at-a-time
    // handler set in the constructor.
    for (int i = 0; i < std::abs(steps); ++i)
        bar->triggerAction(steps > 0 ? QAbstractSlider::SliderSingleStepAdd
                                     : QAbstractSlider::SliderSingleStepSub);
}

int ResultsList::scrolledTwips() const {
    return own().rows->header()->offset() * kTwipsPerPixel;
}

std::size_t ResultsList::rowCount() const {
    return static_cast<std::size_t>(own().rows->topLevelItemCount());
}

std::vector<std::string> ResultsList::row(std::size_t row) const {
    std::vector<std::string> cells;
    const QTreeWidgetItem* item = own().rows->topLevelItem(static_cast<int>(row));
    // An out-of-range row gives an empty vector.
    for (int column = 0; item && column < own().rows->columnCount(); ++column)
        cells.push_back(fromQt(item->text(column)));
    return cells;
}

std::size_t ResultsList::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = own().rows->selectedItems();
    // With nothing selected the result is rowCount(), one past the last row.
    return selected.isEmpty()
               ? rowCount()
               : static_cast<std::size_t>(own().rows->indexOfTopLevelItem(selected.first()));
}

void ResultsList::doubleClickRow(std::size_t row) {
    QTreeWidgetItem* item = own().rows->topLevelItem(static_cast<int>(row));
    // A missing row or a disabled list does nothing, the same as a click would.
    if (!item || !enabled()) return;
    own().rows->setCurrentItem(item);
    if (onDoubleClick) onDoubleClick(row);
}

#include "ResultsList.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "QtBodies.h"

struct ResultsList::Body : ControlBody {
    explicit Body(QTreeWidget* rows) : ControlBody(rows), rows(rows) {}
    QTreeWidget* rows;

    void fill(QTreeWidgetItem& item, const std::vector<std::string>& cells) {
        for (int column = 0; column < rows->columnCount(); ++column) {
            const auto index = static_cast<std::size_t>(column);
            item.setText(column, index < cells.size() ? toQt(cells[index]) : QString());
        }
    }
};

ResultsList::ResultsList(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>(new QTreeWidget(clientOf(form)))) {
    QTreeWidget* rows = own().rows;
    rows->setRootIsDecorated(false);
    rows->setUniformRowHeights(true);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setTextElideMode(Qt::ElideRight);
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
    for (const ResultsColumn& column : columns) headings << toQt(column.heading);
    rows->setColumnCount(static_cast<int>(columns.size()));
    rows->setHeaderLabels(headings);
    for (std::size_t i = 0; i < columns.size(); ++i)
        rows->setColumnWidth(static_cast<int>(i), twipsToPixels(columns[i].widthTwips));
}

std::size_t ResultsList::addRow(const std::vector<std::string>& cells) {
    auto* item = new QTreeWidgetItem;
    own().fill(*item, cells);
    own().rows->addTopLevelItem(item);
    own().rows->scrollToItem(item);
    return static_cast<std::size_t>(own().rows->topLevelItemCount() - 1);
}

void ResultsList::setRow(std::size_t row, const std::vector<std::string>& cells) {
    if (QTreeWidgetItem* item = own().rows->topLevelItem(static_cast<int>(row)))
        own().fill(*item, cells);
}

void ResultsList::clear() {
    own().rows->clear();
}

std::size_t ResultsList::rowCount() const {
    return static_cast<std::size_t>(own().rows->topLevelItemCount());
}

std::vector<std::string> ResultsList::row(std::size_t row) const {
    std::vector<std::string> cells;
    const QTreeWidgetItem* item = own().rows->topLevelItem(static_cast<int>(row));
    for (int column = 0; item && column < own().rows->columnCount(); ++column)
        cells.push_back(fromQt(item->text(column)));
    return cells;
}

std::size_t ResultsList::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = own().rows->selectedItems();
    return selected.isEmpty()
               ? rowCount()
               : static_cast<std::size_t>(own().rows->indexOfTopLevelItem(selected.first()));
}

void ResultsList::doubleClickRow(std::size_t row) {
    QTreeWidgetItem* item = own().rows->topLevelItem(static_cast<int>(row));
    if (!item || !enabled()) return;
    own().rows->setCurrentItem(item);
    if (onDoubleClick) onDoubleClick(row);
}

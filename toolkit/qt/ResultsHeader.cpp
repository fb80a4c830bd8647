/*
 * Replaces a results view's header with one that measures its height in the font its headings are
 * drawn in, while widths are still measured as Qt does. replaceHeaderOf is the only way to make
 * one, since the constructor is private. sizeHint raises a flag for the length of Qt's own height
 * walk, and sectionSizeFromContents reads that flag to choose between this header's measure and
 * Qt's.
 */
#include "ResultsHeader.h"

#include <QStyleOptionHeaderV2>
#include <QTreeView>

ResultsHeader::ResultsHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

// A new header starts with QHeaderView's defaults, so each setting the view's header had is copied
// over before the swap. The view is the parent and takes over the header.
void ResultsHeader::replaceHeaderOf(QTreeView& view) {
    const QHeaderView& old = *view.header();
    auto* header = new ResultsHeader(&view);
    header->setSectionsMovable(old.sectionsMovable());
    header->setSectionsClickable(old.sectionsClickable());
    header->setStretchLastSection(old.stretchLastSection());
    header->setDefaultAlignment(old.defaultAlignment());
    header->setHighlightSections(old.highlightSections());
    view.setHeader(header);
}

QSize ResultsHeader::sizeHint() const {
    // Qt's own walk over the sections (and its cache), each measured below.
    measuringHeight_ = true;
    // Each section this call measures comes back through sectionSizeFromContents while the flag is
    // up.
    const QSize hint = QHeaderView::sizeHint();
    measuringHeight_ = false;
    return hint;
}

QSize ResultsHeader::sectionSizeFromContents(int logicalIndex) const {
    // Outside sizeHint, for example in sectionSizeHint, Qt's own measure is used.
    return measuringHeight_ ? sectionSizeInOwnFont(logicalIndex)
                            : QHeaderView::sectionSizeFromContents(logicalIndex);
}

// QHeaderView::sectionSizeFromContents with the header's font as it is drawn.
QSize ResultsHeader::sectionSizeInOwnFont(int logicalIndex) const {
    ensurePolished();
    const QAbstractItemModel& rows = *model();
    const QVariant sizeHint = rows.headerData(logicalIndex, orientation(), Qt::SizeHintRole);
    // A model-given size wins outright, as in Qt's measure.
    if (sizeHint.isValid()) return sizeHint.toSize();
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    option.section = logicalIndex;
    const QVariant font = rows.headerData(logicalIndex, orientation(), Qt::FontRole);
    option.fontMetrics =
        QFontMetrics(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
    option.text = rows.headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant decoration = rows.headerData(logicalIndex, orientation(), Qt::DecorationRole);
    option.icon = decoration.value<QIcon>();
    // A decoration that is not a QIcon may still be a QPixmap.
    if (option.icon.isNull()) option.icon = decoration.value<QPixmap>();
    // A shown indicator is counted in the size, so room is left for its arrow.
    if (isSortIndicatorShown()) option.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

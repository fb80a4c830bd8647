#pragma once

#include <QHeaderView>

class QTreeView;

// The results list's column headings. Qt sizes a heading as if it were bold,
// which the Fusion style never draws it in, and so loads a bold font only to
// measure the header's height before the first paint. This header measures
// its height in its own font; a heading's width (sectionSizeHint, which
// fitting a column to its heading uses) is measured as Qt measures it.
class ResultsHeader : public QHeaderView {
  public:
    // Replaces the view's header with one set up as the view's own was.
    static void replaceHeaderOf(QTreeView& view);

    QSize sizeHint() const override;

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

  private:
    explicit ResultsHeader(QWidget* parent);

    QSize sectionSizeInOwnFont(int logicalIndex) const;

    mutable bool measuringHeight_ = false;
};

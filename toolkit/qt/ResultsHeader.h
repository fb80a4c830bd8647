#pragma once

#include <QHeaderView>

class QTreeView;

// The results list's column headings. Qt sizes a heading as if it were bold
// (the weight of a highlighted section, which these never are), and so loads
// a bold font before the first paint only to learn the header's height. This
// header takes its height from the font its headings are drawn in: the same
// height where the bold is as tall as the regular (DejaVu Sans), a pixel less
// where the bold is taller. A heading's width (sectionSizeHint, which fitting
// a column to its heading uses) is still measured as Qt measures it.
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

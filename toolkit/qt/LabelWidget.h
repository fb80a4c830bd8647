#pragma once

#include <QLabel>

#include "CaptionFit.h"

// The label's caption drawn as CaptionFit.h says, measured in Qt's fonts, or
// on one line cut in the middle (CaptionElide.h).
class LabelWidget : public QLabel {
  public:
    LabelWidget(const QString& caption, QWidget* parent);

    // The size and wrapping the caption is drawn with in the current frame.
    CaptionFitting captionFit() const;
    // The caption as drawn in the current frame.
    QString shownText() const;

    bool elidedInMiddle = false;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include <QLabel>

#include "CaptionFit.h"

// The label's caption drawn as CaptionFit.h says, measured in Qt's fonts.
class LabelWidget : public QLabel {
  public:
    LabelWidget(const QString& caption, QWidget* parent);

    // The size and wrapping the caption is drawn with in the current frame.
    CaptionFitting captionFit() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

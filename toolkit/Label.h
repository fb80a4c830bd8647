#pragma once

#include <QLabel>
#include <QTextOption>

// A caption drawn from the top left of its frame and wrapped inside it, as the
// classic label does. The frames were sized for "MS Sans Serif"; a caption
// that does not fit in the substitute font first breaks inside a word (a long
// path), and only when that does not fit either is drawn a little smaller.
class Label : public QLabel {
    Q_OBJECT

  public:
    Label(const QString& name, const QString& caption, QWidget* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    // The font and wrapping the caption is drawn with in the current frame.
    struct Fit {
        QFont font;
        QTextOption::WrapMode wrapMode;
    };
    Fit captionFit() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

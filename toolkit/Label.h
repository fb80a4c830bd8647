#pragma once

#include <QLabel>

// A caption drawn from the top left of its frame and wrapped inside it. A word
// longer than the frame (a path, mostly) breaks where it must instead of
// running out of sight.
class Label : public QLabel {
    Q_OBJECT

  public:
    Label(const QString& name, const QString& caption, QWidget* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include <QIcon>
#include <QLabel>

// A picture stretched to fill its frame, with a click event.
class Image : public QLabel {
    Q_OBJECT

  public:
    Image(const QString& name, QWidget* parent);

    // Draws the icon's best image for the frame's size, stretched to fill it.
    void setPicture(const QIcon& picture);

  signals:
    void click();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QIcon picture_;
};

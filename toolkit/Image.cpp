/*
 * A label that shows a stored icon scaled to its size, redraws the icon at each new size, and
 * emits click on a left-button release inside it.
 */
#include "Image.h"

#include <QMouseEvent>

Image::Image(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setScaledContents(true);
}

void Image::setPicture(const QIcon& picture) {
    picture_ = picture;
    setPixmap(picture_.isNull() ? QPixmap() : picture_.pixmap(size()));
}

void Image::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the frame gives no click, as when the pointer was dragged off first.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit click();
    }
    QLabel::mouseReleaseEvent(event);
}

void Image::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (!picture_.isNull()) setPixmap(picture_.pixmap(size()));
}

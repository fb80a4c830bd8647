/*
 * Shows the program icon as an image control stretched to fill its frame. The icon is redrawn at
 * each new size from its closest image. A left-button release inside the frame goes to
 * Image::click, which runs onClick only while the control is enabled.
 */
#include "Image.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

#include "ProgramIcon.h"  // resources/
#include "QtBodies.h"

namespace {

// A picture stretched to fill its frame, redrawn from the icon's best image
// whenever the frame changes size.
class ImageWidget : public QLabel {
  public:
    // Scaled contents stretch the pixmap to the label's size without keeping its aspect.
    explicit ImageWidget(QWidget* parent) : QLabel(parent) { setScaledContents(true); }

    void setPicture(const QIcon& picture) {
        picture_ = picture;
        // The pixmap is asked for at the current size so the icon chooses its closest image. A
        // null icon clears the picture.
        setPixmap(picture_.isNull() ? QPixmap() : picture_.pixmap(size()));
    }

    std::function<void()> clicked;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release counts as a click only with the left button inside the frame, so dragging off
        // before releasing does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            clicked) {
            clicked();
        }
        QLabel::mouseReleaseEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // The picture is fetched again from the icon at the new size, rather than the old pixmap
        // being stretched.
        if (!picture_.isNull()) setPixmap(picture_.pixmap(size()));
    }

  private:
    QIcon picture_;
};

}  // namespace

struct Image::Body : ControlBody {
    explicit Body(ImageWidget* image) : ControlBody(image), image(image) {}
    ImageWidget* image;
};

Image::Image(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>(new ImageWidget(clientOf(form)))) {
    // Routing the widget's click through click() keeps the enabled check in one place.
    own().image->clicked = [this] { click(); };
}

Image::Body& Image::own() const {
    return static_cast<Body&>(body());
}

void Image::showProgramIcon() {
    own().image->setPicture(ProgramIcon());
}

void Image::click() {
    if (enabled() && onClick) onClick();
}

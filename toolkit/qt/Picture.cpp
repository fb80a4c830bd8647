#include "Picture.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "QtBodies.h"

namespace {

// A label showing the image scaled to fit, rescaled from the full image
// whenever the frame changes size so nothing is lost to repeated scaling.
class PictureWidget : public QLabel {
  public:
    explicit PictureWidget(QWidget* parent) : QLabel(parent) {
        setAlignment(Qt::AlignCenter);
        setFocusPolicy(Qt::NoFocus);
    }

    void setImage(QImage image) {
        image_ = std::move(image);
        rescale();
    }

    PictureArea drawn() const {
        return fitPicture(image_.width(), image_.height(), width(), height());
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        rescale();
    }

  private:
    void rescale() {
        const PictureArea area = drawn();
        if (area.width == 0) {
            setPixmap(QPixmap());
            return;
        }
        setPixmap(QPixmap::fromImage(image_.scaled(area.width, area.height, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation)));
    }

    QImage image_;
};

}  // namespace

struct Picture::Body : ControlBody {
    explicit Body(PictureWidget* picture) : ControlBody(picture), picture(picture) {}
    PictureWidget* picture;
};

Picture::Picture(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>(new PictureWidget(clientOf(form)))) {}

Picture::Body& Picture::own() const {
    return static_cast<Body&>(body());
}

void Picture::setImage(int width, int height, std::vector<std::uint8_t> rgba) {
    const bool whole =
        width > 0 && height > 0 && rgba.size() == std::size_t(width) * std::size_t(height) * 4;
    width_ = whole ? width : 0;
    height_ = whole ? height : 0;
    if (!whole) {
        own().picture->setImage(QImage());
        return;
    }
    // The QImage shares the bytes only while they live: copy them into its own.
    const QImage view(rgba.data(), width, height, width * 4, QImage::Format_RGBA8888);
    own().picture->setImage(view.copy());
}

PictureArea Picture::drawnRect() const {
    return own().picture->drawn();
}

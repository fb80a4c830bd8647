/*
 * Draws a label's caption itself rather than through QLabel's painting. In the usual mode,
 * fitCaption tries point sizes and wrap modes, with fitsFrame as its test, and the result is used
 * to draw. In the other mode, the caption is drawn on one line and cut in the middle to the
 * frame's width. Label is the control's front, keeping its text and alignment on the widget.
 */
#include "Label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "CaptionElide.h"
#include "LabelWidget.h"
#include "QtBodies.h"

namespace {

QTextOption::WrapMode qtWrap(CaptionWrap wrap) {
    // AtWords breaks only between words. The other mode may also break inside a word that does not
    // fit.
    return wrap == CaptionWrap::AtWords ? QTextOption::WordWrap
                                        : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// Whether the text, laid out in the font and wrap mode, fits the frame.
bool fitsFrame(const QString& text, const QFont& font, QTextOption::WrapMode wrapMode,
               const QSizeF& frame) {
    // Lines are laid out at the frame's width and their heights summed. The text fails if any line
    // is wider than the frame, such as a long word under word wrap, or if the total height is too
    // great. For example, three 14-point lines in a frame 30 high sum to 42 and do not fit.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrapMode);
    layout.setTextOption(option);
    qreal height = 0;
    bool fits = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(frame.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (line.naturalTextWidth() > frame.width()) fits = false;
    }
    layout.endLayout();
    return fits && height <= frame.height();
}

}  // namespace

LabelWidget::LabelWidget(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    // Plain text keeps markup in a caption from being read as formatting.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

CaptionFitting LabelWidget::captionFit() const {
    const QSizeF frame = contentsRect().size();
    QFont font = this->font();
    // The search starts from the widget's own point size. Each trial changes only the local copy
    // of the font.
    return fitCaption(font.pointSizeF(), [&](double points, CaptionWrap wrap) {
        font.setPointSizeF(points);
        return fitsFrame(text(), font, qtWrap(wrap), frame);
    });
}

QString LabelWidget::shownText() const {
    if (!elidedInMiddle) return text();
    const QFontMetricsF metrics(font());
    const qreal width = contentsRect().width();
    // The elided candidate is measured as a single line against the content width.
    return toQt(elideMiddle(fromQt(text()), [&](const std::string& candidate) {
        return metrics.horizontalAdvance(toQt(candidate)) <= width;
    }));
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QFont font = this->font();
    QTextOption option(alignment());
    // Elided text is drawn unwrapped in the widget's own font. Otherwise the fitted size and wrap
    // are used.
    if (elidedInMiddle) {
        option.setWrapMode(QTextOption::NoWrap);
    } else {
        const CaptionFitting fit = captionFit();
        font.setPointSizeF(fit.points);
        option.setWrapMode(qtWrap(fit.wrap));
    }
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(QRectF(contentsRect()), shownText(), option);
}

struct Label::Body : ControlBody {
    explicit Body(LabelWidget* label) : ControlBody(label), label(label) {}
    LabelWidget* label;
};

Label::Label(Form& form, std::string name, const std::string& caption)
    : Control(form, std::move(name),
              std::make_unique<Body>(new LabelWidget(toQt(caption), clientOf(form)))) {}

Label::Body& Label::own() const {
    return static_cast<Body&>(body());
}

std::string Label::caption() const {
    return fromQt(own().label->text());
}

void Label::setCaption(const std::string& caption) {
    own().label->setText(toQt(caption));
}

TextAlignment Label::alignment() const {
    // Only the horizontal centre bit is read. Any other alignment is reported as Left.
    return own().label->alignment() & Qt::AlignHCenter ? TextAlignment::Centre
                                                       : TextAlignment::Left;
}

void Label::setAlignment(TextAlignment alignment) {
    // Text is always kept top-aligned, whichever horizontal alignment is chosen.
    own().label->setAlignment(
        (alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

bool Label::elidedInMiddle() const {
    return own().label->elidedInMiddle;
}

void Label::setElidedInMiddle(bool elided) {
    own().label->elidedInMiddle = elided;
    // The widget is repainted because the mode changes how paintEvent draws.
    own().label->update();
}

std::string Label::shownCaption() const {
    // This is the text paintEvent draws: the cut caption when elided, the full one otherwise.
    return fromQt(own().label->shownText());
}

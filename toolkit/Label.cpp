/*
 * Labels paint their own caption. For each point size, from the design size down to 6 points in
 * steps of a quarter point, word wrap is tried first and then breaking anywhere, and the first
 * layout that fits the contents rectangle is drawn.
 */
#include "Label.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace {

// The smallest size a caption shrinks to, and the step it shrinks by.
constexpr double kSmallestFitPoints = 6.0;
// From a design size of 8.25 points, the sizes tried are 8.25, 8.0, 7.75 and so on down to 6.0,
// each with both wrap modes.
constexpr double kFitStepPoints = 0.25;

// Whether the text, laid out in the font and wrap mode, fits the frame.
bool fitsFrame(const QString& text, const QFont& font, QTextOption::WrapMode wrapMode,
               const QSizeF& frame) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrapMode);
    layout.setTextOption(option);
    qreal height = 0;
    bool fits = true;
    layout.beginLayout();
    // Lines are stacked at the frame's width; the text fails if any line is wider than the frame,
    // such as one long word under word wrap, or if the lines are taller than the frame together.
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

Label::Label(const QString& name, const QString& caption, QWidget* parent)
    : QLabel(caption, parent) {
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

Label::Fit Label::captionFit() const {
    const QSizeF frame = contentsRect().size();
    QFont font = this->font();
    const double designPoints = font.pointSizeF();
    // A design size below 6 points skips the loop entirely.
    for (double points = designPoints; points >= kSmallestFitPoints; points -= kFitStepPoints) {
        font.setPointSizeF(points);
        for (auto wrapMode : {QTextOption::WordWrap, QTextOption::WrapAtWordBoundaryOrAnywhere}) {
            if (fitsFrame(text(), font, wrapMode, frame)) return {font, wrapMode};
        }
    }
    // When nothing fits, the text is drawn at 6 points, or at the design size if that is smaller,
    // breaking anywhere.
    font.setPointSizeF(std::min(designPoints, kSmallestFitPoints));
    return {font, QTextOption::WrapAtWordBoundaryOrAnywhere};
}

void Label::paintEvent(QPaintEvent*) {
    const Fit fit = captionFit();
    QPainter painter(this);
    painter.setFont(fit.font);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    QTextOption option(alignment());
    option.setWrapMode(fit.wrapMode);
    painter.drawText(QRectF(contentsRect()), text(), option);
}

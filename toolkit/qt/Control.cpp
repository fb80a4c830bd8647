/*
 * Holds what every control shares: its name, its placement in twips, and a body whose widget does
 * the drawing. Each accessor forwards to that widget.
 */
#include "Control.h"

#include "ClassicFont.h"
#include "QtBodies.h"

Control::Control(Form&, std::string name, std::unique_ptr<ControlBody> body)
    : name_(std::move(name)), body_(std::move(body)) {
    // The widget's object name follows the control's name, so the widget can be found by it.
    body_->widget->setObjectName(toQt(name_));
}

Control::~Control() = default;

void Control::place(int left, int top, int width, int height) {
    placement_ = {left, top, width, height};
    // The placement is kept in twips as given and converted to pixels for the widget.
    body_->widget->setGeometry(pixelRect(placement_));
}

bool Control::visible() const {
    // Uses isHidden, so a control reads as visible while its form is not yet shown.
    return !body_->widget->isHidden();
}

void Control::setVisible(bool visible) {
    body_->widget->setVisible(visible);
}

bool Control::enabled() const {
    return body_->widget->isEnabled();
}

void Control::setEnabled(bool enabled) {
    body_->widget->setEnabled(enabled);
}

std::string Control::toolTip() const {
    return fromQt(body_->widget->toolTip());
}

void Control::setToolTip(const std::string& tip) {
    body_->widget->setToolTip(toQt(tip));
}

double Control::fontPoints() const {
    return body_->widget->font().pointSizeF();
}

void Control::setFontPoints(double points) {
    // Replaces the whole font with the classic family at that size, not just its size.
    body_->widget->setFont(classicFont(points));
}

void Control::setFocus() {
    body_->widget->setFocus();
}

bool Control::hasFocus() const {
    return body_->widget->hasFocus();
}

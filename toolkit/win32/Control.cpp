#include "Control.h"

#include "Win32Toolkit.h"

namespace {

// The control as a tool of its form's tip window, showing text.
TOOLINFOW toolOf(const ControlBody& control, std::wstring& text) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = control.form->body().window;
    tool.uId = reinterpret_cast<UINT_PTR>(control.window);
    tool.lpszText = text.data();
    return tool;
}

}  // namespace

namespace win32 {

void addToolTip(const ControlBody& control) {
    std::wstring text = wide(control.toolTip);
    TOOLINFOW tool = toolOf(control, text);
    SendMessageW(control.form->body().toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void removeToolTip(const ControlBody& control) {
    std::wstring text;
    TOOLINFOW tool = toolOf(control, text);
    SendMessageW(control.form->body().toolTips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace win32

Control::Control(Form& /*form*/, std::string name, std::unique_ptr<ControlBody> body)
    : name_(std::move(name)), body_(std::move(body)) {}

Control::~Control() = default;

void Control::place(int left, int top, int width, int height) {
    // Moving a window is a round trip to the window server under Wine; a
    // layout pass puts most controls where they already are.
    const TwipsRect wanted{left, top, width, height};
    if (wanted == placement_) return;
    placement_ = wanted;
    MoveWindow(body_->window, win32::pixelsFromTwips(left), win32::pixelsFromTwips(top),
               win32::pixelsFromTwips(width), win32::pixelsFromTwips(height), TRUE);
    body_->placed();
}

bool Control::visible() const {
    return (GetWindowLongPtrW(body_->window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::setVisible(bool visible) {
    ShowWindow(body_->window, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::enabled() const {
    return IsWindowEnabled(body_->window) != FALSE;
}

void Control::setEnabled(bool enabled) {
    EnableWindow(body_->window, enabled);
}

std::string Control::toolTip() const {
    return body_->toolTip;
}

void Control::setToolTip(const std::string& tip) {
    if (body_->showsOwnToolTip()) {
        body_->toolTip = tip;
        return;
    }
    // Before the form's tip window is made the tip is only kept: it is added then.
    const bool tipsMade = body_->form->body().toolTips != nullptr;
    if (tipsMade && !body_->toolTip.empty()) win32::removeToolTip(*body_);
    body_->toolTip = tip;
    if (tipsMade && !tip.empty()) win32::addToolTip(*body_);
}

double Control::fontPoints() const {
    return body_->points;
}

void Control::setFontPoints(double points) {
    body_->points = points;
    body_->applyFont();
}

void Control::setFocus() {
    SetFocus(body_->window);
}

bool Control::hasFocus() const {
    HWND focus = GetFocus();
    return focus != nullptr && (focus == body_->window || IsChild(body_->window, focus));
}

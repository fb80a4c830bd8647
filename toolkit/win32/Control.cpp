#include "Control.h"

#include "Win32Toolkit.h"

Control::Control(Form& /*form*/, std::string name, std::unique_ptr<ControlBody> body)
    : name_(std::move(name)), body_(std::move(body)) {}

Control::~Control() = default;

void Control::place(int left, int top, int width, int height) {
    placement_ = {left, top, width, height};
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
    HWND tips = body_->form->body().toolTips;
    std::wstring text = win32::wide(tip);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = body_->form->body().window;
    tool.uId = reinterpret_cast<UINT_PTR>(body_->window);
    tool.lpszText = text.data();
    if (!body_->toolTip.empty())
        SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    body_->toolTip = tip;
    if (!tip.empty()) SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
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

/*
 * Wraps a Win32 push button. A real click and a call from code both go through click(), so the
 * enabled check is applied to both before onClick runs.
 */
#include "CommandButton.h"

#include "Win32Toolkit.h"

struct CommandButton::Body : ControlBody {
    CommandButton* owner = nullptr;
    void command(WORD code) override {
        // Sends the notification through click(), which checks that the button is enabled.
        if (code == BN_CLICKED) owner->click();
    }
};

CommandButton::CommandButton(Form& form, std::string name, const std::string& caption)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    own().owner = this;
    own().create(form, L"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON);
}

CommandButton::Body& CommandButton::own() const {
    return static_cast<Body&>(body());
}

std::string CommandButton::caption() const {
    return win32::windowText(own().window);
}

void CommandButton::setCaption(const std::string& caption) {
    win32::setWindowText(own().window, caption);
}

void CommandButton::click() {
    if (enabled() && onClick) onClick();
}

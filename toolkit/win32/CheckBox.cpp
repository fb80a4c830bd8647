/*
 * Wraps a Win32 automatic check box, which toggles its own state when clicked and then reports the
 * click to onClick. click() does the same from code, checking that the box is enabled. value reads
 * 1 only for BST_CHECKED, and setValue treats any nonzero value as checked.
 */
#include "CheckBox.h"

#include "Win32Toolkit.h"

struct CheckBox::Body : ControlBody {
    CheckBox* owner = nullptr;
    void command(WORD code) override {
        // The button has already toggled itself.
        if (code == BN_CLICKED && owner->onClick) owner->onClick();
    }
};

CheckBox::CheckBox(Form& form, std::string name, const std::string& caption)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    own().owner = this;
    own().create(form, L"BUTTON", caption, WS_TABSTOP | BS_AUTOCHECKBOX);
}

CheckBox::Body& CheckBox::own() const {
    return static_cast<Body&>(body());
}

std::string CheckBox::caption() const {
    return win32::windowText(own().window);
}

void CheckBox::setCaption(const std::string& caption) {
    win32::setWindowText(own().window, caption);
}

int CheckBox::value() const {
    return SendMessageW(own().window, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void CheckBox::setValue(int value) {
    SendMessageW(own().window, BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::click() {
    if (!enabled()) return;
    // Toggles first, as the button does for a real click, so onClick sees the new value.
    setValue(value() == 0 ? 1 : 0);
    if (onClick) onClick();
}

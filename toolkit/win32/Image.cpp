/*
 * Shows a clickable picture using a STATIC control created with SS_NOTIFY and subclassed so that
 * imageProc does its painting. It fills the client area with the button-face colour and, once
 * showProgramIcon has been called, stretches the program icon over it. A click arrives as
 * STN_CLICKED through the body's command hook and reaches onClick only while the control is
 * enabled.
 */
#include "Image.h"

#include <algorithm>

#include "ControlSubclass.h"
#include "Win32Toolkit.h"

// An owner-drawn static: the icon is drawn at the frame's size from the icon
// image that suits it best, and a click reports STN_CLICKED.
struct Image::Body : ControlBody {
    Image* owner = nullptr;
    bool showsIcon = false;

    void command(WORD code) override {
        if (code == STN_CLICKED) owner->click();
    }
};

namespace {

LRESULT imageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
    auto* body = reinterpret_cast<Image::Body*>(data);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT frame{};
        GetClientRect(window, &frame);
        FillRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
        if (body->showsIcon) {
            // The icon image is asked for by the frame's shorter side and then stretched to the
            // full frame, e.g. a 48x32 frame asks programIcon for size 32 and draws it at 48x32.
            const int size = std::min(frame.right, frame.bottom);
            DrawIconEx(dc, 0, 0, win32::programIcon(size), frame.right, frame.bottom, 0, nullptr,
                       DI_NORMAL);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return win32::passOnToClass(window, message, wParam, lParam);
}

}  // namespace

Image::Image(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    // command reaches click through owner, so owner is set before the window is created.
    own().owner = this;
    own().create(form, L"STATIC", {}, SS_NOTIFY);
    win32::subclassControl(own().window, imageProc, &own());
}

Image::Body& Image::own() const {
    return static_cast<Body&>(body());
}

void Image::showProgramIcon() {
    own().showsIcon = true;
    // Erases and repaints so the next WM_PAINT in imageProc draws the icon.
    InvalidateRect(own().window, nullptr, TRUE);
}

void Image::click() {
    if (enabled() && onClick) onClick();
}

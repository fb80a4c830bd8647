/*
 * Puts a handler in front of a control's class window procedure and keeps the chain in the
 * window's user data. subclassControl swaps in subclassProcedure, which passes each message to the
 * handler, while passOnToClass reaches the saved class procedure. At WM_NCDESTROY the record is
 * freed and the class procedure is called directly.
 */
#include "ControlSubclass.h"

namespace win32 {

namespace {

struct ControlSubclass {
    WNDPROC classProcedure = nullptr;
    ControlMessageHandler handler = nullptr;
    void* data = nullptr;
};

ControlSubclass* subclassOf(HWND window) {
    return reinterpret_cast<ControlSubclass*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlSubclass* subclass = subclassOf(window);
    // The handler sees every message except WM_NCDESTROY, which is kept here for cleanup.
    if (message != WM_NCDESTROY)
        return subclass->handler(window, message, wParam, lParam, subclass->data);
    // The last message: the class cleans up, then the chain goes.
    const WNDPROC classProcedure = subclass->classProcedure;
    // The record is cleared from user data before it is deleted, so it cannot be read again after
    // it is freed.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete subclass;
    return CallWindowProcW(classProcedure, window, message, wParam, lParam);
}

}  // namespace

void subclassControl(HWND window, ControlMessageHandler handler, void* data) {
    auto* subclass = new ControlSubclass{nullptr, handler, data};
    // User data is set before the procedure is swapped, so the first message the new procedure
    // gets already finds its record.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(subclass));
    subclass->classProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProcedure)));
}

LRESULT passOnToClass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(subclassOf(window)->classProcedure, window, message, wParam, lParam);
}

}  // namespace win32

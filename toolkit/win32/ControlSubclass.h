#pragma once

// A control's own handling of some of its messages, in front of its class's
// window procedure. comctl32's SetWindowSubclass finds its chain through a
// window property on every message, and under Wine reading a property is a
// round trip to the wine server: a list box filled with a folder of maps paid
// two per name. This keeps the chain in the window's user data, which is read
// without leaving the process.

#include <windows.h>

namespace win32 {

// Handles a message; calls passOnToClass for what it leaves to the control.
using ControlMessageHandler = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          void* data);

// Puts handler in front of the control's class until the window is destroyed.
// The control's user data must be free: it holds the chain.
void subclassControl(HWND window, ControlMessageHandler handler, void* data);

// The control's class's own handling of the message.
LRESULT passOnToClass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win32

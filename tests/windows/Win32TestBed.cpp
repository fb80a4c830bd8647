/*
 * Finds the window behind a form or control, and fakes a key press by posting key-down and key-up
 * to the focused window, then pumping events.
 */
#include "Win32TestBed.h"

#include "Control.h"
#include "Win32Toolkit.h"

HWND windowOf(const Form& form) {
    return form.body().window;
}

HWND windowOf(const Control& control) {
    return control.body().window;
}

void pressKey(WORD key, bool alt) {
    HWND focus = GetFocus();
    const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
    const LPARAM altFlag = alt ? (1 << 29) : 0;
    PostMessageW(focus, down, key, 1 | altFlag);
    // The key-up lParam sets repeat count 1 plus the previous-state and transition bits; bit 29
    // marks Alt as held, as for the key-down.
    PostMessageW(focus, up, key, static_cast<LPARAM>(0xC0000001) | altFlag);
    pump();
}

#pragma once

#include <windows.h>

// Handles every message the start-up queued (the windows' first paints come
// last, once nothing else waits), then returns: the process ends with its
// windows on the screen as the person first sees them.
inline void runUntilIdle() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    GdiFlush();
}

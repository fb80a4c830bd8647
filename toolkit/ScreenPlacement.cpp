/*
 * Checks whether a window frame's title-bar strip overlaps any one screen enough to be grabbed
 * with the mouse.
 */
#include "ScreenPlacement.h"

#include <algorithm>

bool titleBarReachable(const TwipsRect& frame, const std::vector<TwipsRect>& screens) {
    for (const TwipsRect& screen : screens) {
        const int left = std::max(frame.left, screen.left);
        const int right = std::min(frame.left + frame.width, screen.left + screen.width);
        const int top = std::max(frame.top, screen.top);
        const int bottom = std::min(frame.top + kTitleBarTwips, screen.top + screen.height);
        // For a frame narrower than 40 pixels, its own full width is enough. An empty screen list
        // gives false.
        if (right - left >= std::min(kReachableTitleBarTwips, frame.width) &&
            bottom - top >= kTitleBarTwips / 2)
            return true;
    }
    return false;
}

#pragma once

#include <vector>

#include "Twips.h"

// How much of a frame's title bar must lie on a screen for the person to
// reach it with the mouse and drag the window back.
inline constexpr int kReachableTitleBarTwips = 40 * kTwipsPerPixel;
inline constexpr int kTitleBarTwips = 20 * kTwipsPerPixel;

// Whether a window frame placed here (desktop twips) can be reached: its title
// bar lies on one of the screens (their work areas) at least
// kReachableTitleBarTwips wide and half its height tall. A frame remembered
// from a screen that has since gone is not.
bool titleBarReachable(const TwipsRect& frame, const std::vector<TwipsRect>& screens);

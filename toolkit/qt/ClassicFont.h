#pragma once

#include <QFont>

// The classic forms' default: "MS Sans Serif" at 8.25 point.
inline constexpr double kDefaultFontPoints = 8.25;

// "MS Sans Serif" at the given size where the system has that family,
// otherwise the system's default family at the same size, so that text keeps
// the size the layout was drawn for.
QFont classicFont(double pointSize = kDefaultFontPoints);

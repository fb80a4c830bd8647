#pragma once

#include <QIcon>

// The resource path of the program's icon: a 32 x 32, 16-colour picture with a
// transparent background (resources/corvane.png, drawn by make-icon.py). Every
// executable that links corvane_resources can load it.
inline constexpr const char* kProgramIconPath = ":/corvane/icon.png";

// The program's icon, for the six windows and the About box's picture.
QIcon ProgramIcon();

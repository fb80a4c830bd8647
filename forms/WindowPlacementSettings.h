#pragma once

#include <optional>
#include <string>

#include "Form.h"
#include "settings/SettingsStore.h"

// Where the main window was when the program last ended, kept beside the
// settings in their section: the frame's top-left corner on the desktop and
// the client area's size in twips, and whether it was maximised.
inline constexpr const char* kWindowLeftKey = "windowleft";
inline constexpr const char* kWindowTopKey = "windowtop";
inline constexpr const char* kWindowWidthKey = "windowwidth";
inline constexpr const char* kWindowHeightKey = "windowheight";
inline constexpr const char* kWindowMaximisedKey = "windowmaximized";

// The stored placement; nothing when any of its values is missing or not a
// whole number, or a size is not above zero (settings from before the window
// could be resized): the window then opens centred at its design size.
std::optional<FormPlacement> loadWindowPlacement(SettingsStore& store,
                                                 const std::string& application);

void saveWindowPlacement(const FormPlacement& placement, SettingsStore& store,
                         const std::string& application);

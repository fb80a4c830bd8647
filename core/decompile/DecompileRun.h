#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "decompile/UserDialogs.h"
#include "results/RunResults.h"
#include "script/ScriptEncoder.h"
#include "script/ScriptLauncher.h"
#include "settings/PathRules.h"
#include "settings/ProgramState.h"

// What the main window holds at the moment Decompile is pressed.
struct WindowInputs {
    bool pauseTicked = true;       // "Pause after Decompile"
    std::string listPath;          // the folder the file list shows
    std::string chooserFileTitle;  // the chooser's file name from its last choice
};

// The outside world a decompile touches.
struct DecompileServices {
    UserDialogs& dialogs;
    ScriptLauncher& launcher;
    const ScriptEncoder& encoder;
    char separator = kNativeSeparator;
    // Switches the game mode as the Game Mode menu does; without one only the
    // state changes.
    std::function<void(GameMode)> selectGameMode;
};

inline constexpr const char* kErrorTitle = "Error";
inline constexpr const char* kNoSelectionMessage = "You must select a file to decompile!";
inline constexpr const char* kNoGameModeMessage = "No game mode selected!";
inline constexpr const char* kGameModeTitle = "Game Mode";

// What a launched decompile leaves for the window to follow.
struct LaunchedRun {
    std::vector<RunMap> maps;  // one for a single map; its caption is the window's to give
    std::string statusPath;    // the file the script reports each map's progress in
};

// Writes bsp2map.bat into the converter's folder and starts it: copy the map in,
// convert it, optionally pause, copy the .map out beside the map, tidy up.
// A map inside an archive is extracted into the converter's folder by the
// program instead of copied in by the script, and its header is checked there.
// The map's header is checked first: a map of another game stops here, and a
// map built for another game mode offers to switch. Clears the selection once the script is on its
// way; anything that stops the decompile is told in an "Error" box and keeps the selection.
// Nothing when it stopped.
std::optional<LaunchedRun> DecompileRun(ProgramState& state, const WindowInputs& inputs,
                                        DecompileServices& services);

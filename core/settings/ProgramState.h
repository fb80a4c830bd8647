#pragma once

#include <string>
#include <vector>

#include "settings/GameMode.h"
#include "settings/OutputFormat.h"

// Everything the program works on, shared by all windows. The first seven
// fields are the user's stored settings; the rest describe the converter and
// the current selection.
struct ProgramState {
    std::string q3map;     // full path of the converter program
    std::string q3mapdir;  // the converter's folder: the script and working copies go here
    std::string q3dir;     // Quake 3 map folder
    std::string etdir;     // Enemy Territory map folder
    std::string rtcwdir;   // RTCW map folder
    GameMode gamemode = kGameQuake3;
    std::string format = kDefaultOutputFormat;  // the .map format asked of the converter

    // The formats the chosen converter was found to write; empty until it has
    // been checked.
    std::vector<std::string> converterFormats;

    std::string bspPath;  // the selected map, or the .pk3 holding it; empty means no file selected
    std::string bspTitle;
    bool pickedByBrowse = false;  // chosen with the chooser rather than from the list
    // For a map inside a .pk3 archive (bspPath is then the archive): its name
    // inside the archive (maps/oa_dm4.bsp) and the .map it becomes. Both empty
    // for a loose map.
    std::string archiveEntry;
    std::string archiveMapPath;
    std::string workPath;
};

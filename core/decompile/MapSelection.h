#pragma once

#include <string>
#include <vector>

#include "archives/ArchiveMap.h"
#include "settings/ProgramState.h"

// Picking the map to decompile: a loose .bsp, or a map inside a .pk3 archive.
// Each pick replaces the whole of the previous one, so an archive's map never
// lingers behind a loose map picked after it.

inline constexpr const char* kNoFileSelected = "(No File Selected)";

void selectLooseMap(ProgramState& state, const std::string& bspPath, bool pickedByBrowse);

// From the list: its .map goes to the folder the list shows, where editors look.
void selectListedArchiveMap(ProgramState& state, const ArchiveMap& map,
                            const std::string& listFolder, char separator);

// From an archive chosen with Browse: its .map goes beside the archive.
void selectBrowsedArchiveMap(ProgramState& state, const std::string& archivePath,
                             const std::string& entryName, char separator);

// Nothing selected; bspTitle, workPath and pickedByBrowse keep their values.
void clearSelection(ProgramState& state);

bool isArchiveSelection(const ProgramState& state);

// What the window says is selected: the map's path, "pak1-maps.pk3:
// maps/oa_dm4.bsp" for a map inside an archive, or "(No File Selected)".
std::string selectionCaption(const ProgramState& state, char separator);

// The maps of one archive chosen with Browse, sorted as a person reads them.
struct BrowsedArchiveMaps {
    std::vector<std::string> entryNames;
    std::string problem;  // for the "Error" box when there is no map to offer
};
BrowsedArchiveMaps browsedArchiveMaps(const std::string& archivePath);

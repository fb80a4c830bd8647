/*
 * Keeps the chosen map in ProgramState. bspPath holds the loose .bsp or the archive, archiveEntry
 * holds the map's name inside an archive, and archiveMapPath holds where its .map goes. Each
 * select function writes all of these, so the archive fields never survive a later loose pick. The
 * caption and archive listing are built from the same fields.
 */
#include "decompile/MapSelection.h"

#include "archives/ArchiveMapNames.h"
#include "archives/Pk3Archive.h"
#include "settings/PathRules.h"
#include "text/NaturalOrder.h"

void selectLooseMap(ProgramState& state, const std::string& bspPath, bool pickedByBrowse) {
    state.bspPath = bspPath;
    state.pickedByBrowse = pickedByBrowse;
    state.archiveEntry.clear();
    state.archiveMapPath.clear();
}

void selectListedArchiveMap(ProgramState& state, const ArchiveMap& map,
                            const std::string& listFolder, char separator) {
    state.bspPath = map.archivePath;
    state.pickedByBrowse = false;
    state.archiveEntry = map.entryName;
    state.archiveMapPath = archiveMapPathIn(listFolder, map.entryName, separator);
}

void selectBrowsedArchiveMap(ProgramState& state, const std::string& archivePath,
                             const std::string& entryName, char separator) {
    state.bspPath = archivePath;
    state.pickedByBrowse = true;
    state.archiveEntry = entryName;
    state.archiveMapPath = archiveMapPathBeside(archivePath, entryName, separator);
}

void clearSelection(ProgramState& state) {
    state.bspPath.clear();
    state.archiveEntry.clear();
    state.archiveMapPath.clear();
}

bool isArchiveSelection(const ProgramState& state) {
    // A non-empty entry name is the only mark of an archive pick, which is why selectLooseMap and
    // clearSelection clear it.
    return !state.archiveEntry.empty();
}

std::string selectionCaption(const ProgramState& state, char separator) {
    if (state.bspPath.empty()) return kNoFileSelected;
    if (!isArchiveSelection(state)) return state.bspPath;
    return fileNameOf(state.bspPath, separator) + ": " + state.archiveEntry;
}

BrowsedArchiveMaps browsedArchiveMaps(const std::string& archivePath) {
    ArchiveMapEntries listed = listArchiveMaps(archivePath);
    BrowsedArchiveMaps browsed;
    // The archive's own problem text is passed on unchanged, and no names are offered with it.
    if (listed.problem) {
        browsed.problem = *listed.problem;
        return browsed;
    }
    if (listed.entryNames.empty()) {
        browsed.problem = "The archive\n" + archivePath +
                          "\nholds no map: no file in its maps folder ends in .bsp. Choose "
                          "another archive, or the map's .bsp file itself.";
        return browsed;
    }
    browsed.entryNames = std::move(listed.entryNames);
    // Sorting happens only after the empty check, so a returned problem always comes with no
    // names.
    sortNaturally(browsed.entryNames);
    return browsed;
}

#pragma once

#include <string>

// A map to preview, as the main window lists it.
struct PreviewSource {
    std::string bspPath{};       // a loose map; empty for one inside an archive
    std::string archivePath{};   // the archive holding the map
    std::string entryName{};     // its name inside: maps/oa_dm4.bsp
    std::string listedFolder{};  // the folder the list shows
    char separator = '/';        // the system's, as in listedFolder

    // The key a preview is kept under for the session.
    std::string key() const { return bspPath.empty() ? archivePath + '\n' + entryName : bspPath; }
};

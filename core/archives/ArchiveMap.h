#pragma once

#include <string>

// A map inside a .pk3 archive, as the main window lists it.
struct ArchiveMap {
    std::string archivePath;  // the archive, in the listed folder or the one above it
    std::string entryName;    // its name inside, in UTF-8: maps/oa_dm4.bsp
    std::string caption;      // what the list shows: "oa_dm4.bsp  (pak1-maps.pk3)"
};

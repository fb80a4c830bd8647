#pragma once

#include <string>
#include <vector>

// What files dropped on the main window come to: all of them taken, in the
// order dropped, or none and one line that says why.
struct DroppedFiles {
    std::vector<std::string> paths;  // .bsp maps and .pk3 archives
    std::string refusal;             // empty when the drop is taken
};

// A drop is taken whole or not at all: one file that is no .bsp map or .pk3
// archive (or a folder) refuses it, so nothing is half done.
DroppedFiles sortDroppedFiles(const std::vector<std::string>& paths, char separator);

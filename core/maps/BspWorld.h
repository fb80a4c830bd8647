#pragma once

#include <string>
#include <string_view>
#include <vector>

// A corner of a triangle of the world, in map units.
struct BspPoint {
    float x = 0;
    float y = 0;
    float z = 0;
};

// The world's surfaces that look up, as triangles: its faces and meshes as
// compiled, its patches as their control grids. Floors, roofs and slopes:
// what a map looks like from above; nothing is tessellated.
struct BspWorld {
    std::vector<BspPoint> triangles;  // three corners each
    BspPoint mins;                    // the corners' bounds; zero when there are none
    BspPoint maxs;
    std::string failure;  // why the map could not be read; empty when it was
};

// Reads the world model (model 0) of a Quake 3, RTCW or Enemy Territory map.
// A damaged file gives a failure, never a crash; a triangle whose index or
// corner is out of range or not a finite number is left out.
BspWorld bspWorldOf(std::string_view bytes);

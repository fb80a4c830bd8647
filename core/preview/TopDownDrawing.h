#pragma once

#include "maps/BspWorld.h"
#include "preview/RgbaImage.h"

// The world seen from above, its longest side `longestSide` pixels and the
// other in proportion: every triangle filled in grey by the height of its
// highest point over each pixel (higher is lighter), on a neutral background.
// North (+y) is up. An empty image for a world without triangles.
RgbaImage drawFromAbove(const BspWorld& world, int longestSide);

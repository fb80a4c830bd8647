#pragma once

#include <cstdint>

// The game the maps are built for. Stored as a byte: a stored value outside
// 0 to 2 loads unchanged and is reported when a decompile runs.
using GameMode = std::uint8_t;

inline constexpr GameMode kGameQuake3 = 0;
inline constexpr GameMode kGameRTCW = 1;
inline constexpr GameMode kGameET = 2;

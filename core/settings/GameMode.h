#pragma once

#include <cstdint>

// The game the maps are built for. Stored as a byte: a stored value outside
// 0 to 2 loads unchanged and is reported when a decompile runs.
using GameMode = std::uint8_t;

inline constexpr GameMode kGameQuake3 = 0;
inline constexpr GameMode kGameRTCW = 1;
inline constexpr GameMode kGameET = 2;

// The game's name as the Game Mode menu shows it. Only the three games are
// ever named: a mode outside them is reported before any name is needed.
constexpr const char* gameModeName(GameMode gamemode) {
    switch (gamemode) {
        case kGameQuake3:
            return "Quake 3";
        case kGameRTCW:
            return "RTCW";
        default:
            return "Enemy Territory";
    }
}

#pragma once

#include <cstdint>
#include <string>

// What the first bytes of a .bsp say about the game it was built for: the
// four letters "IBSP" and a little-endian 32-bit version.
struct BspHeader {
    enum class Kind {
        Quake3,      // IBSP 46
        WolfEngine,  // IBSP 47: RTCW or Enemy Territory, which the header cannot tell apart
        OtherGame,   // a BSP of another game or engine version
        NotAMap,     // too short, or not a BSP at all
        Damaged,     // a Quake 3 engine map whose lumps reach past the end of the file
        Unreadable,  // the file could not be opened or read
    };

    Kind kind = Kind::NotAMap;
    std::string magic;  // the four letters, when there were four
    std::int32_t version = 0;
    std::string reason;  // the system's reason, for an unreadable file
};

inline constexpr std::int32_t kQuake3BspVersion = 46;
inline constexpr std::int32_t kWolfBspVersion = 47;

// Reads the header, and for a Quake 3 engine map its lump table: a map cut
// short (an interrupted download) has lumps that reach past the end of the
// file, and q3map2 crashes on it.
BspHeader readBspHeader(const std::string& path);

// The header as a person would name it: "a map of another game: VBSP version 20".
std::string describeForeignMap(const BspHeader& header);

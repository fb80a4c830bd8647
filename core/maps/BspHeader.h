#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Quake 3, RTCW and Enemy Territory maps alike: 17 lumps of an offset and a length.
inline constexpr std::size_t kBspLumpCount = 17;

// Where one lump of a map lies in its file.
struct BspLump {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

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
    // For a Quake 3 engine map that is not damaged: every lump, each inside the file.
    std::array<BspLump, kBspLumpCount> lumps{};
};

inline constexpr std::int32_t kQuake3BspVersion = 46;
inline constexpr std::int32_t kWolfBspVersion = 47;

// Reads the header, and for a Quake 3 engine map its lump table: a map cut
// short (an interrupted download) has lumps that reach past the end of the
// file, and q3map2 crashes on it.
BspHeader readBspHeader(const std::string& path);

// The same from the file's first bytes (as many as there are, up to the end
// of the lump table) and its whole size.
BspHeader bspHeaderOf(std::string_view start, std::uint64_t fileSize);

// A little-endian 32-bit number, as every number in a .bsp is stored.
inline std::int32_t littleEndian32(const unsigned char* bytes) {
    const std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

// The header as a person would name it: "a map of another game: VBSP version 20".
std::string describeForeignMap(const BspHeader& header);

/*
 * Classifies a .bsp from its first 144 bytes and its size: the magic and version pick the game,
 * and for a Quake 3 engine map every lump in the table must lie within the file. readBspHeader
 * does the file reading and error reporting, then hands the bytes to bspHeaderOf, which works on
 * memory alone.
 */
#include "maps/BspHeader.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "text/Utf8Path.h"

namespace {

constexpr std::size_t kHeaderSize = 8;
// Each entry is two 32-bit numbers, offset and length: 17 × 8 = 136 bytes.
constexpr std::size_t kLumpTableSize = kBspLumpCount * 8;
constexpr std::string_view kIdMagic = "IBSP";

bool looksLikeBspMagic(const std::string& magic) {
    // Any four letters ending in BSP with a capital first, such as "VBSP", count as another game's
    // map.
    return magic.size() == 4 && magic.ends_with("BSP") && magic[0] >= 'A' && magic[0] <= 'Z';
}

BspHeader unreadable() {
    BspHeader header;
    header.kind = BspHeader::Kind::Unreadable;
    header.reason = errno != 0 ? std::strerror(errno) : "the file could not be read";
    return header;
}

}  // namespace

BspHeader readBspHeader(const std::string& path) {
    // Cleared first so that unreadable() reports only an error raised by this read.
    errno = 0;
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    if (!file) return unreadable();
    std::array<char, kHeaderSize + kLumpTableSize> bytes{};
    file.read(bytes.data(), bytes.size());
    // A file shorter than 144 bytes sets both fail and eof; that is a short read, not an error.
    if (file.bad() || (file.fail() && !file.eof())) return unreadable();
    // A folder opens like a file on some systems and fails only on reading.
    if (file.gcount() == 0 && errno != 0) return unreadable();
    const std::string_view start(bytes.data(), static_cast<std::size_t>(file.gcount()));
    // The short read left eof set, and seekg would fail without clearing it.
    file.clear();
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0) return unreadable();
    return bspHeaderOf(start, static_cast<std::uint64_t>(size));
}

BspHeader bspHeaderOf(std::string_view start, std::uint64_t fileSize) {
    BspHeader header;
    // Fewer than 8 bytes leave the default kind, NotAMap.
    if (start.size() < kHeaderSize) return header;
    const auto* bytes = reinterpret_cast<const unsigned char*>(start.data());
    header.magic.assign(start.substr(0, 4));
    header.version = littleEndian32(bytes + 4);
    if (header.magic == kIdMagic && header.version == kQuake3BspVersion)
        header.kind = BspHeader::Kind::Quake3;
    else if (header.magic == kIdMagic && header.version == kWolfBspVersion)
        header.kind = BspHeader::Kind::WolfEngine;
    else if (looksLikeBspMagic(header.magic))
        header.kind = BspHeader::Kind::OtherGame;
    const bool quake3Engine =
        header.kind == BspHeader::Kind::Quake3 || header.kind == BspHeader::Kind::WolfEngine;
    if (!quake3Engine) return header;
    if (start.size() < kHeaderSize + kLumpTableSize) {
        header.kind = BspHeader::Kind::Damaged;
        return header;
    }
    for (std::size_t lump = 0; lump < kBspLumpCount; ++lump) {
        // Each value is read as 32-bit signed and widened to 64 bits, so the sum cannot overflow.
        // With a 1000-byte file, offset 900 and length 200 reach 1100 and mark the map Damaged.
        const std::int64_t offset = littleEndian32(bytes + kHeaderSize + lump * 8);
        const std::int64_t length = littleEndian32(bytes + kHeaderSize + lump * 8 + 4);
        // Every lump lies inside the file.
        if (offset < 0 || length < 0 || static_cast<std::uint64_t>(offset + length) > fileSize) {
            header.kind = BspHeader::Kind::Damaged;
            return header;
        }
        header.lumps[lump] = {static_cast<std::uint64_t>(offset),
                              static_cast<std::uint64_t>(length)};
    }
    return header;
}

std::string describeForeignMap(const BspHeader& header) {
    if (header.kind == BspHeader::Kind::OtherGame)
        return "a map of another game: " + header.magic + " version " +
               std::to_string(header.version);
    return "not a Quake 3 engine map";
}

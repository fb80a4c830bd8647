#include "maps/BspHeader.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "text/Utf8Path.h"

namespace {

constexpr std::size_t kHeaderSize = 8;
// Quake 3, RTCW and Enemy Territory maps alike: 17 lumps of an offset and a length.
constexpr std::size_t kLumpCount = 17;
constexpr std::size_t kLumpTableSize = kLumpCount * 8;
constexpr std::string_view kIdMagic = "IBSP";

bool looksLikeBspMagic(const std::string& magic) {
    return magic.size() == 4 && magic.ends_with("BSP") && magic[0] >= 'A' && magic[0] <= 'Z';
}

std::int32_t littleEndian32(const unsigned char* bytes) {
    const std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

BspHeader unreadable() {
    BspHeader header;
    header.kind = BspHeader::Kind::Unreadable;
    header.reason = errno != 0 ? std::strerror(errno) : "the file could not be read";
    return header;
}

// Every lump lies inside the file.
bool lumpsFit(std::ifstream& file) {
    std::array<unsigned char, kLumpTableSize> table{};
    file.read(reinterpret_cast<char*>(table.data()), kLumpTableSize);
    if (static_cast<std::size_t>(file.gcount()) < kLumpTableSize) return false;
    file.clear();
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0) return false;
    for (std::size_t lump = 0; lump < kLumpCount; ++lump) {
        const std::int64_t offset = littleEndian32(table.data() + lump * 8);
        const std::int64_t length = littleEndian32(table.data() + lump * 8 + 4);
        if (offset < 0 || length < 0 || offset + length > size) return false;
    }
    return true;
}

}  // namespace

BspHeader readBspHeader(const std::string& path) {
    errno = 0;
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    if (!file) return unreadable();
    std::array<unsigned char, kHeaderSize> bytes{};
    file.read(reinterpret_cast<char*>(bytes.data()), kHeaderSize);
    if (file.bad() || (file.fail() && !file.eof())) return unreadable();
    // A folder opens like a file on some systems and fails only on reading.
    if (file.gcount() == 0 && errno != 0) return unreadable();

    BspHeader header;
    if (static_cast<std::size_t>(file.gcount()) < kHeaderSize) return header;
    header.magic.assign(bytes.begin(), bytes.begin() + 4);
    header.version = littleEndian32(bytes.data() + 4);
    if (header.magic == kIdMagic && header.version == kQuake3BspVersion)
        header.kind = BspHeader::Kind::Quake3;
    else if (header.magic == kIdMagic && header.version == kWolfBspVersion)
        header.kind = BspHeader::Kind::WolfEngine;
    else if (looksLikeBspMagic(header.magic))
        header.kind = BspHeader::Kind::OtherGame;
    const bool quake3Engine =
        header.kind == BspHeader::Kind::Quake3 || header.kind == BspHeader::Kind::WolfEngine;
    if (quake3Engine && !lumpsFit(file)) header.kind = BspHeader::Kind::Damaged;
    return header;
}

std::string describeForeignMap(const BspHeader& header) {
    if (header.kind == BspHeader::Kind::OtherGame)
        return "a map of another game: " + header.magic + " version " +
               std::to_string(header.version);
    return "not a Quake 3 engine map";
}

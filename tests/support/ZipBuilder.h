/*
 * Writes zip archives entry by entry: the local header and the stored data go into the archive,
 * while each central directory record is collected in a second string. After the last entry, that
 * string is appended, followed by the end records. ZipEntrySpec decides the content, and its
 * optional claims decide what the headers say in place of the true method, size and CRC.
 * writeBytes then puts the bytes into a file for the code under test to open.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Builds small zip archives byte by byte, so a test can make the archive it
// needs, damaged in exactly the way it wants.
struct ZipEntrySpec {
    std::string name{};
    std::string data{};
    // Stores raw deflate when true and the data as it is when false; method, if set, changes only
    // the number written, not how the data is stored.
    bool deflate = true;
    bool utf8Name = false;
    // Ways to damage the entry: what its headers claim instead of the truth.
    bool encrypted = false;
    std::optional<std::uint16_t> method{};
    // Replaces the uncompressed size in the headers; the compressed size is always the true length
    // of the stored bytes.
    std::optional<std::uint64_t> claimedSize{};
    std::optional<std::uint32_t> claimedCrc{};
};

namespace zipbuilder {

// Little-endian; bits above the field's width are dropped, so put16 of 0x12345 writes 45 23.
inline void put16(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 2; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}
inline void put32(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}
inline void put64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Raw deflate, as zip stores it.
inline std::string deflateRaw(const std::string& data) {
    z_stream stream{};
    // Negative window bits give deflate data without the zlib header and checksum, as zip stores
    // it.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound bounds the whole output, so one deflate call with Z_FINISH finishes the stream.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // The stream is freed before the status is checked, so a failure does not leak it.
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
    out.resize(stream.total_out);
    return out;
}

// Written in a 32-bit field to say the real value is in the zip64 extra field.
constexpr std::uint32_t kMax32 = 0xffffffff;
constexpr std::uint16_t kZip64Extra = 0x0001;

}  // namespace zipbuilder

// The archive's bytes. zip64 writes every size and offset in zip64 fields and
// ends with the zip64 end records, as archives beyond 4 GiB must.
inline std::string zipArchive(const std::vector<ZipEntrySpec>& entries, bool zip64 = false) {
    using namespace zipbuilder;
    // Version needed to extract: 4.5 for zip64, 2.0 otherwise.
    const std::uint16_t version = zip64 ? 45 : 20;
    std::string archive, directory;
    for (const ZipEntrySpec& entry : entries) {
        const std::string stored = entry.deflate ? deflateRaw(entry.data) : entry.data;
        // The CRC covers the uncompressed data unless claimedCrc replaces it.
        const std::uint32_t crc = entry.claimedCrc.value_or(
            static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                                             static_cast<uInt>(entry.data.size()))));
        const std::uint64_t size = entry.claimedSize.value_or(entry.data.size());
        const std::uint16_t method = entry.method.value_or(entry.deflate ? 8 : 0);
        // Bit 0 marks encryption and bit 11 a UTF-8 name.
        const std::uint16_t flags = (entry.encrypted ? 1 : 0) | (entry.utf8Name ? 1 << 11 : 0);
        // Offset of this entry's local header, later written into its central record.
        const std::uint64_t offset = archive.size();

        std::string localExtra, centralExtra;
        if (zip64) {
            // The local zip64 extra holds the uncompressed and then the compressed size, 16 bytes;
            // the central one adds the local header's offset, 24 bytes.
            put16(localExtra, kZip64Extra);
            put16(localExtra, 16);
            put64(localExtra, size);
            put64(localExtra, stored.size());
            put16(centralExtra, kZip64Extra);
            put16(centralExtra, 24);
            put64(centralExtra, size);
            put64(centralExtra, stored.size());
            put64(centralExtra, offset);
        }
        auto common = [&](std::string& out, const std::string& extra) {
            put16(out, version);
            put16(out, flags);
            put16(out, method);
            put16(out, 0);     // time
            put16(out, 0x21);  // date: 1 January 1980
            put32(out, crc);
            // Compressed size, then uncompressed; under zip64 both read 0xffffffff and the real
            // values come from the extra field.
            put32(out, zip64 ? kMax32 : stored.size());
            put32(out, zip64 ? kMax32 : size);
            put16(out, entry.name.size());
            put16(out, extra.size());
        };
        // Local file header signature.
        put32(archive, 0x04034b50);
        common(archive, localExtra);
        archive += entry.name + localExtra + stored;

        // Central directory record signature.
        put32(directory, 0x02014b50);
        put16(directory, version);  // made by
        common(directory, centralExtra);
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, zip64 ? kMax32 : offset);
        directory += entry.name + centralExtra;
    }
    const std::uint64_t directoryOffset = archive.size();
    archive += directory;
    if (zip64) {
        // The zip64 end record starts right after the central directory, and the locator written
        // below points at this offset.
        const std::uint64_t recordOffset = archive.size();
        put32(archive, 0x06064b50);
        // Size of the rest of the record: two versions of 2 bytes, two disk numbers of 4 and four
        // 8-byte values make 44.
        put64(archive, 44);
        put16(archive, 45);
        put16(archive, 45);
        put32(archive, 0);
        put32(archive, 0);
        put64(archive, entries.size());
        put64(archive, entries.size());
        put64(archive, directory.size());
        put64(archive, directoryOffset);
        // Locator: its signature, disk 0, the zip64 record's offset and one disk in total.
        put32(archive, 0x07064b50);
        put32(archive, 0);
        put64(archive, recordOffset);
        put32(archive, 1);
    }
    // End of central directory record; under zip64 its counts, size and offset hold their maximum
    // values so a reader turns to the zip64 record.
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, zip64 ? 0xffff : entries.size());
    put16(archive, zip64 ? 0xffff : entries.size());
    put32(archive, zip64 ? kMax32 : directory.size());
    put32(archive, zip64 ? kMax32 : directoryOffset);
    put16(archive, 0);
    return archive;
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Replaces any existing content; the check after the write throws if the file could not be
    // opened or written.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

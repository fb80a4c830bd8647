#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading maps out of .pk3 archives (zip files). Every problem comes back as
// a message for the person: it names the archive and what is wrong with it.

// No map comes near this; an entry that claims more is refused before a byte
// is written, so a damaged or hostile archive cannot fill the disk.
inline constexpr std::uint64_t kLargestArchiveMap = std::uint64_t{1} << 30;

struct ArchiveMapEntries {
    std::vector<std::string> entryNames;  // in UTF-8, in the archive's order
    std::optional<std::string> problem;   // set when the archive could not be read
};

// The maps of one archive, from its table of contents alone: nothing is inflated.
ArchiveMapEntries listArchiveMaps(const std::string& archivePath);

// What tells one version of an entry's bytes from another: a map read out of
// its archive again is the one extracted before when its stamp is the same.
struct ArchiveEntryStamp {
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    bool operator==(const ArchiveEntryStamp&) const = default;
};

// Extracts one entry, named in UTF-8 as listArchiveMaps gives it, to the
// destination file. The bytes go to a temporary file beside the destination
// and replace it only once complete and matching their CRC, so a failure half
// way (a full disk, a damaged archive) leaves the destination as it was and no
// partial file behind. Nothing on success, otherwise the message; the
// extracted bytes' stamp goes to `stamp` when one is given.
std::optional<std::string> extractArchiveEntry(const std::string& archivePath,
                                               const std::string& entryName,
                                               const std::string& destinationPath,
                                               ArchiveEntryStamp* stamp = nullptr);

// A map read out of its archive again, into memory, checked against its CRC.
struct ArchiveMapBytes {
    std::string bytes;
    ArchiveEntryStamp stamp;
    // Why it could not be read, as the end of a sentence that starts with the
    // archive's path ("cannot be opened: ..."); empty when it was read.
    std::string problem;
};

ArchiveMapBytes readArchiveMap(const std::string& archivePath, const std::string& entryName);

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of an archive, read into memory.
struct ArchiveEntryBytes {
    bool found = false;
    std::string entryName;  // as the archive names it, in UTF-8
    std::string bytes;
    std::string failure;  // set when an entry was found but could not be read whole
};

// The first of `names` (compared case-blind, earlier names preferred) that the
// archive holds, read whole. Nothing is found in an archive that cannot be
// opened; an entry larger than `limit` is refused unread, so a damaged or
// hostile archive cannot exhaust memory.
ArchiveEntryBytes readArchiveEntryNamed(const std::string& archivePath,
                                        const std::vector<std::string>& names, std::uint64_t limit);

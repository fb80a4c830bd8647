/*
 * Reads one entry of a zip archive into memory, choosing among several acceptable names. bestEntry
 * scans the whole table of contents once and keeps the position of the entry matched by the
 * earliest name. readArchiveEntryNamed then checks that entry's header, seeks back to it and reads
 * it through readCurrent. Once an entry is found, each later failure is reported as text in the
 * result while found stays true.
 */
#include "archives/ArchiveEntryBytes.h"

#include <optional>

#include "archives/ZipHandle.h"
#include "text/CaseBlind.h"

namespace {

struct Candidate {
    std::size_t rank = 0;
    unz64_file_pos position{};
    ZipEntryHeader header;
};

// The entry whose name comes earliest in `names`.
std::optional<Candidate> bestEntry(unzFile zip, const std::vector<std::string>& names) {
    std::optional<Candidate> best;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        std::optional<ZipEntryHeader> header = currentEntryHeader(zip);
        // A header that cannot be read ends the scan; the best entry found so far is still
        // returned.
        if (!header) break;
        // The rank loop stops at the current best's rank, so a later entry replaces it only with a
        // strictly earlier name: for names {"a.cfg", "b.cfg"}, a b.cfg seen first gives way to a
        // later a.cfg, while a second b.cfg does not.
        for (std::size_t rank = 0; rank < names.size() && (!best || rank < best->rank); ++rank) {
            if (!equalsIgnoringCase(header->name.utf8, names[rank])) continue;
            Candidate candidate{rank, {}, std::move(*header)};
            // When the position cannot be taken, the match is dropped, and the break still ends
            // the search for this entry.
            if (unzGetFilePos64(zip, &candidate.position) == UNZ_OK) best = std::move(candidate);
            break;
        }
    }
    return best;
}

std::string readCurrent(unzFile zip, std::uint64_t size, std::string& bytes) {
    const ZipEntryRead read = readCurrentEntry(zip, size, bytes);
    if (read.openStatus != UNZ_OK) return "its entry does not match its header";
    // A short count is damage as well, and the partly read bytes are cleared.
    if (read.readStatus != UNZ_OK || read.got != size || read.closeStatus != UNZ_OK) {
        bytes.clear();
        return "its entry is damaged";
    }
    return {};
}

}  // namespace

ArchiveEntryBytes readArchiveEntryNamed(const std::string& archivePath,
                                        const std::vector<std::string>& names,
                                        std::uint64_t limit) {
    ArchiveEntryBytes entry;
    OpenedZip opened = openZip(archivePath);
    if (!opened.zip) return entry;
    unzFile zip = opened.zip.get();
    std::optional<Candidate> best = bestEntry(zip, names);
    if (!best) return entry;
    entry.found = true;
    // The name is set even when the read below fails, so the failure can name the entry.
    entry.entryName = best->header.name.utf8;
    const unz_file_info64& info = best->header.info;
    // Encryption and size are judged from the header before any seek or read, so an oversized
    // entry is refused with none of its bytes read.
    if (info.flag & kZipEncryptedFlag)
        entry.failure = "its entry is encrypted";
    else if (info.uncompressed_size > limit)
        entry.failure = "its entry is larger than any such file could be";
    else if (unzGoToFilePos64(zip, &best->position) != UNZ_OK)
        entry.failure = "its table of contents is damaged";
    else
        entry.failure = readCurrent(zip, info.uncompressed_size, entry.bytes);
    return entry;
}

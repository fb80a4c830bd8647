#include "archives/ArchiveEntryBytes.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "archives/ZipHandle.h"

namespace {

bool sameCaseBlind(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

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
        if (!header) break;
        for (std::size_t rank = 0; rank < names.size() && (!best || rank < best->rank); ++rank) {
            if (!sameCaseBlind(header->name.utf8, names[rank])) continue;
            Candidate candidate{rank, {}, std::move(*header)};
            if (unzGetFilePos64(zip, &candidate.position) == UNZ_OK) best = std::move(candidate);
            break;
        }
    }
    return best;
}

std::string readCurrent(unzFile zip, std::uint64_t size, std::string& bytes) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return "its entry does not match its header";
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t at = 0;
    while (at < bytes.size()) {
        const int read = unzReadCurrentFile(
            zip, bytes.data() + at,
            static_cast<unsigned>(std::min<std::size_t>(bytes.size() - at, std::size_t{1} << 20)));
        if (read <= 0) break;
        at += static_cast<std::size_t>(read);
    }
    const int closed = unzCloseCurrentFile(zip);
    if (at != bytes.size() || closed != UNZ_OK) {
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
    entry.entryName = best->header.name.utf8;
    const unz_file_info64& info = best->header.info;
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

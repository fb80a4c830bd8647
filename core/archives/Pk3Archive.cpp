/*
 * Lists, extracts and reads the maps stored in .pk3 (zip) archives through minizip's unz calls and
 * the ZipHandle helpers. Each public function opens the archive anew, walks its table of contents
 * and turns every failure into a message a person can act on. extractArchiveEntry streams one
 * entry into a PartialFile beside the destination. It renames that file into place only after the
 * byte count, the CRC and the writes have all succeeded, so a failed extraction leaves no file
 * behind. readArchiveMap applies the same checks to bytes kept in memory and shortens the messages
 * to their first sentence.
 */
#include "archives/Pk3Archive.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "archives/ArchiveMapNames.h"
#include "archives/ZipHandle.h"
#include "text/Utf8Path.h"

namespace {

namespace fs = std::filesystem;

// Zip compression method numbers: 0 keeps the bytes as they are and 8 is deflate; entries with any
// other method are refused.
constexpr unsigned long kStored = 0;
constexpr unsigned long kDeflated = 8;
// Each streaming step reads and writes at most this much, 256 KiB.
constexpr std::size_t kChunkSize = std::size_t{256} * 1024;

std::string archiveMessage(const std::string& archivePath, const std::string& problem) {
    return "The archive\n" + archivePath + "\n" + problem;
}

std::string entryMessage(const std::string& archivePath, const std::string& entryName,
                         const std::string& problem) {
    return "The map " + entryName + " in the archive\n" + archivePath + "\n" + problem;
}

// error is an errno value the caller captured right after the failure; 0 means the system gave
// none.
std::string writeMessage(const std::string& destinationPath, int error) {
    const char* reason = error != 0 ? std::strerror(error) : "the data could not be written";
    return "The map could not be written to\n" + destinationPath + "\n" + reason +
           ". Free some space or check the folder's permissions, then try again.";
}

// Follows "The archive\n<path>\n" in archiveMessage, so it begins with a verb.
const char* const kDamagedContents =
    "is damaged: its table of contents cannot be read. Download or copy the archive again.";

// Refuses what cannot be extracted faithfully before anything is written.
std::optional<std::string> whyNotExtractable(const unz_file_info64& info) {
    // The first check that applies is the one reported; a stored entry whose two sizes differ is
    // refused because its stored bytes cannot match the size it claims.
    if (info.flag & kZipEncryptedFlag)
        return "is encrypted. Maps are never shipped encrypted; this one cannot be extracted.";
    if (info.compression_method != kStored && info.compression_method != kDeflated)
        return "is compressed with method " + std::to_string(info.compression_method) +
               ", and only stored (0) and deflated (8) entries can be extracted. Repack the "
               "archive with an ordinary zip tool.";
    // The claimed size is refused from the header alone, before any byte is inflated.
    if (info.uncompressed_size > kLargestArchiveMap)
        return "claims " + std::to_string(info.uncompressed_size) +
               " bytes, more than the 1 GiB any map could need. The archive is damaged; "
               "nothing was extracted.";
    if (info.compression_method == kStored && info.compressed_size != info.uncompressed_size)
        return std::string("holds a different number of bytes than its header says. ") +
               "The archive is damaged; nothing was extracted.";
    return std::nullopt;
}

// The entry's header, once the archive's current entry is the one named.
std::optional<unz_file_info64> findEntry(unzFile zip, const std::string& entryName,
                                         bool& contentsDamaged) {
    // Reset first, so false reports a plain absence whenever the entry is missing and the table of
    // contents is sound.
    contentsDamaged = false;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        contentsDamaged = true;
        return std::nullopt;
    }
    // An archive with no entries is answered here, before any entry is visited, and counts as
    // lacking the entry rather than as damaged.
    if (global.number_entry == 0) return std::nullopt;
    int status = unzGoToFirstFile(zip);
    for (; status == UNZ_OK; status = unzGoToNextFile(zip)) {
        const std::optional<ZipEntryHeader> header = currentEntryHeader(zip);
        if (!header) {
            status = UNZ_BADZIPFILE;
            break;
        }
        // Compared exactly, case included; the first entry with the name wins, and it stays the
        // current entry for unzOpenCurrentFile.
        if (header->name.utf8 == entryName) return header->info;
    }
    // A walk that stops anywhere but the normal end of the list, an unreadable header included,
    // marks the contents damaged.
    contentsDamaged = status != UNZ_END_OF_LIST_OF_FILE;
    return std::nullopt;
}

// A file being written beside its destination, removed unless it is renamed
// into place.
class PartialFile {
  public:
    // The random suffix keeps two extractions to one destination from sharing a partial file: the
    // map's name plus ".", eight hex digits and ".partial".
    explicit PartialFile(const std::string& destinationPath)
        : path_(pathFromUtf8(destinationPath + "." + randomSuffix() + ".partial")) {}
    // The stream is closed before the remove, as Windows cannot delete a file that is still open;
    // a failed remove is ignored.
    ~PartialFile() {
        if (stream_.is_open()) stream_.close();
        if (!committed_) {
            std::error_code ignored;
            fs::remove(path_, ignored);
        }
    }
    // Copies are refused: each copy's destructor would remove the same file.
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    std::ofstream& open() {
        stream_.open(path_, std::ios::binary | std::ios::trunc);
        return stream_;
    }
    // Nothing when every byte reached the file; otherwise the system's error
    // number, 0 when it gave none.
    std::optional<int> close() {
        // errno is cleared so a failure that sets no system error reports 0, which writeMessage
        // turns into a general reason.
        errno = 0;
        stream_.close();
        // Closing flushes the buffered bytes, so a full disk may show only here; the fail flag
        // also still holds any earlier failed write.
        if (stream_.fail()) return errno;
        return std::nullopt;
    }
    std::error_code commitTo(const std::string& destinationPath) {
        std::error_code error;
        fs::rename(path_, pathFromUtf8(destinationPath), error);
        // Only a successful rename keeps the file; after a failed one the destructor still removes
        // it.
        committed_ = !error;
        return error;
    }

  private:
    static std::string randomSuffix() {
        std::random_device random;
        // Two 16-bit draws printed as eight hex digits; the buffer holds them and the terminator.
        std::uniform_int_distribution<unsigned> hex(0, 0xffff);
        char text[10];
        std::snprintf(text, sizeof text, "%04x%04x", hex(random), hex(random));
        return text;
    }

    fs::path path_;
    std::ofstream stream_;
    bool committed_ = false;
};

// The first sentence of a message above: what is wrong, without what the
// extraction did about it.
std::string firstSentence(const std::string& text) {
    // "is encrypted. Maps are never shipped encrypted; ..." gives "is encrypted."; a text without
    // ". " is kept whole.
    const std::size_t end = text.find(". ");
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

ArchiveEntryStamp stampOf(const unz_file_info64& info) {
    // The zip CRC-32 is narrowed to 32 bits and paired with the uncompressed size.
    return {static_cast<std::uint32_t>(info.crc), info.uncompressed_size};
}

std::string readFailure(int status) {
    // Z_DATA_ERROR from the inflater means corrupt compressed data; any other failing status is
    // taken as a short or failed read.
    if (status == Z_DATA_ERROR)
        return "has damaged compressed data. The archive is damaged; nothing was extracted.";
    return "cannot be read to its end: the archive is truncated or the disk failed. Nothing "
           "was extracted.";
}

}  // namespace

ArchiveMapEntries listArchiveMaps(const std::string& archivePath) {
    ArchiveMapEntries listed;
    OpenedZip opened = openZip(archivePath);
    if (!opened.zip) {
        listed.problem = archiveMessage(archivePath, opened.problem);
        return listed;
    }
    unzFile zip = opened.zip.get();
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        listed.problem = archiveMessage(archivePath, kDamagedContents);
        return listed;
    }
    // An archive with no entries lists no maps and reports no problem.
    if (global.number_entry == 0) return listed;

    int status = unzGoToFirstFile(zip);
    for (; status == UNZ_OK; status = unzGoToNextFile(zip)) {
        std::optional<ZipEntryHeader> header = currentEntryHeader(zip);
        if (!header) {
            status = UNZ_BADZIPFILE;
            break;
        }
        // Map entries keep the archive's order and its exact spelling; all other entries are
        // skipped.
        if (isArchiveMapEntry(header->name.utf8))
            listed.entryNames.push_back(std::move(header->name.utf8));
    }
    // A walk that stops early throws away the names already gathered, so a damaged archive lists
    // nothing instead of part of its maps.
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        listed.entryNames.clear();
        listed.problem = archiveMessage(archivePath, kDamagedContents);
    }
    return listed;
}

std::optional<std::string> extractArchiveEntry(const std::string& archivePath,
                                               const std::string& entryName,
                                               const std::string& destinationPath,
                                               ArchiveEntryStamp* stamp) {
    OpenedZip opened = openZip(archivePath);
    if (!opened.zip) return archiveMessage(archivePath, opened.problem);
    unzFile zip = opened.zip.get();

    bool contentsDamaged = false;
    const std::optional<unz_file_info64> info = findEntry(zip, entryName, contentsDamaged);
    if (!info) {
        // A damaged table of contents and a map that has since gone from the archive get different
        // advice.
        if (contentsDamaged) return archiveMessage(archivePath, kDamagedContents);
        return archiveMessage(archivePath, "no longer holds the map " + entryName +
                                               ". Press Refresh to list the archive again.");
    }
    if (auto refused = whyNotExtractable(*info))
        return entryMessage(archivePath, entryName, *refused);
    // Opening the entry reads its local header; a mismatch fails here, before any file is created.
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return entryMessage(archivePath, entryName,
                            "does not match its own header. The archive is damaged; nothing "
                            "was extracted.");

    // The partial file is made only once every check on the entry has passed.
    PartialFile partial(destinationPath);
    // Cleared so that errno after a failed open belongs to that open.
    errno = 0;
    std::ofstream& out = partial.open();
    if (!out) {
        const int error = errno;
        // The entry is closed on every early return from here on.
        unzCloseCurrentFile(zip);
        return writeMessage(destinationPath, error);
    }
    std::vector<char> chunk(kChunkSize);
    std::uint64_t written = 0;
    for (;;) {
        // Returns the number of bytes inflated into the chunk, 0 at the end of the entry, and a
        // negative status on failure.
        const int read = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (read < 0) {
            unzCloseCurrentFile(zip);
            return entryMessage(archivePath, entryName, readFailure(read));
        }
        if (read == 0) break;
        errno = 0;
        out.write(chunk.data(), read);
        if (!out) {
            const int error = errno;
            unzCloseCurrentFile(zip);
            return writeMessage(destinationPath, error);
        }
        // Counts every byte written, to check against the header's size below.
        written += static_cast<std::uint64_t>(read);
    }
    // The close result is checked after the byte count, so a short entry is reported by its size
    // rather than by its CRC.
    const int closed = unzCloseCurrentFile(zip);
    if (written != info->uncompressed_size)
        return entryMessage(archivePath, entryName,
                            "holds " + std::to_string(written) + " bytes, but its header says " +
                                std::to_string(info->uncompressed_size) +
                                ". The archive is damaged; nothing was extracted.");
    if (closed == UNZ_CRCERROR)
        return entryMessage(archivePath, entryName,
                            "fails its CRC check: its data is damaged. Nothing was extracted.");
    if (closed != UNZ_OK) return entryMessage(archivePath, entryName, readFailure(closed));
    // The partial file is closed and checked only after the entry has passed; on any earlier
    // return its destructor removes it.
    if (const std::optional<int> error = partial.close())
        return writeMessage(destinationPath, *error);
    // fs::rename replaces a map already at the destination in one step.
    if (const std::error_code error = partial.commitTo(destinationPath))
        return "The map could not be put in place as\n" + destinationPath + "\n" + error.message() +
               ".";
    // The stamp is filled only on success, and a null pointer skips it.
    if (stamp) *stamp = stampOf(*info);
    return std::nullopt;
}

ArchiveMapBytes readArchiveMap(const std::string& archivePath, const std::string& entryName) {
    ArchiveMapBytes read;
    OpenedZip opened = openZip(archivePath);
    if (!opened.zip) {
        // Problems here are bare phrases, without the archive's path that archiveMessage adds.
        read.problem = opened.problem;
        return read;
    }
    unzFile zip = opened.zip.get();
    bool contentsDamaged = false;
    const std::optional<unz_file_info64> info = findEntry(zip, entryName, contentsDamaged);
    if (!info) {
        read.problem = contentsDamaged ? std::string(kDamagedContents)
                                       : "no longer holds the map " + entryName + ".";
        return read;
    }
    // With a refusal this reads "holds the map maps/x.bsp, which is encrypted."
    const std::string ofTheMap = "holds the map " + entryName + ", which ";
    if (auto refused = whyNotExtractable(*info)) {
        read.problem = ofTheMap + firstSentence(*refused);
        return read;
    }
    // Set before the read, so a result that carries a problem still has the header's stamp.
    read.stamp = stampOf(*info);
    const ZipEntryRead entry = readCurrentEntry(zip, info->uncompressed_size, read.bytes);
    // The read status, then the byte count, then the CRC and the close, in the same order
    // extractArchiveEntry reports them.
    if (entry.readStatus != UNZ_OK)
        read.problem = ofTheMap + firstSentence(readFailure(entry.readStatus));
    else if (entry.got != info->uncompressed_size)
        read.problem = ofTheMap + "holds " + std::to_string(entry.got) +
                       " bytes, but its header says " + std::to_string(info->uncompressed_size) +
                       ".";
    else if (entry.closeStatus == UNZ_CRCERROR)
        read.problem = ofTheMap + "fails its CRC check: its data is damaged.";
    else if (entry.closeStatus != UNZ_OK)
        read.problem = ofTheMap + firstSentence(readFailure(entry.closeStatus));
    // Any problem clears the bytes, so a caller never receives part of a map.
    if (!read.problem.empty()) read.bytes.clear();
    return read;
}

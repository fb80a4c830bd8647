/*
 * Opens zip archives at UTF-8 paths through minizip, says why one could not be opened, and reads
 * the entry minizip is positioned on. openZip wraps the handle in a ZipHandle, which closes it on
 * leaving scope, and on failure fills the problem from the file's first bytes. Once the caller has
 * made an entry current, currentEntryHeader gives its header and UTF-8 name, and readCurrentEntry
 * inflates it into the caller's string, reporting the open, the reads and the close separately.
 */
#include "archives/ZipHandle.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

#include "text/Cp437.h"
#include "text/Utf8Path.h"

#ifdef _WIN32
#include <iowin32.h>
#endif

namespace {

// Every zip begins with a local file header; an archive without entries
// begins with its end record.
constexpr std::string_view kLocalHeaderMagic = "PK\x03\x04";
constexpr std::string_view kEmptyArchiveMagic = "PK\x05\x06";
// Most names fit; a longer one (up to the format's 65535 bytes) is read again.
constexpr std::size_t kNameBufferSize = 1024;

// On Windows the UTF-8 path becomes a wide string opened through the Win32 wide file functions;
// elsewhere its bytes go to minizip unchanged.
unzFile openWithSystemPath(const std::string& archivePath) {
#ifdef _WIN32
    zlib_filefunc64_def wideFileFunctions;
    fill_win32_filefunc64W(&wideFileFunctions);
    const std::wstring wide = pathFromUtf8(archivePath).wstring();
    return unzOpen2_64(wide.c_str(), &wideFileFunctions);
#else
    return unzOpen64(archivePath.c_str());
#endif
}

// minizip says only that it failed; the first bytes tell a damaged archive
// from a file that never was one.
std::string whyNotOpened(const std::string& archivePath) {
    // Cleared first, so that a failure which leaves errno untouched is not reported with an
    // earlier call's reason.
    errno = 0;
    std::ifstream file(pathFromUtf8(archivePath), std::ios::binary);
    if (!file) {
        const char* reason = errno != 0 ? std::strerror(errno) : "it cannot be opened";
        return std::string("cannot be opened: ") + reason + ".";
    }
    std::array<char, 4> magic{};
    file.read(magic.data(), magic.size());
    // Only the bytes actually read count: a two-byte file gives a two-byte start, which matches
    // neither magic and is called no zip archive.
    const std::string_view start(magic.data(), static_cast<std::size_t>(file.gcount()));
    if (file.gcount() == 0 && file.bad()) return "cannot be read.";
    if (start.empty()) return "is an empty file, not a zip archive.";
    if (start == kLocalHeaderMagic || start == kEmptyArchiveMagic)
        return "is damaged or truncated: the table of contents at its end cannot be read. "
               "Download or copy the archive again.";
    return "is not a zip archive, as .pk3 files are.";
}

}  // namespace

OpenedZip openZip(const std::string& archivePath) {
    OpenedZip opened{ZipHandle(openWithSystemPath(archivePath)), {}};
    if (!opened.zip) opened.problem = whyNotOpened(archivePath);
    return opened;
}

std::optional<ZipEntryHeader> currentEntryHeader(unzFile zip) {
    ZipEntryHeader header;
    std::array<char, kNameBufferSize> buffer;
    if (unzGetCurrentFileInfo64(zip, &header.info, buffer.data(), buffer.size(), nullptr, 0,
                                nullptr, 0) != UNZ_OK)
        return std::nullopt;
    const std::size_t length = header.info.size_filename;
    // A name of at most 1024 bytes is already in the buffer. A 1500-byte name is read again,
    // asking for the name alone, into a string resized to 1500.
    if (length <= buffer.size()) {
        header.name.stored.assign(buffer.data(), length);
    } else {
        header.name.stored.resize(length);
        if (unzGetCurrentFileInfo64(zip, nullptr, header.name.stored.data(), length, nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            return std::nullopt;
    }
    header.name.utf8 = (header.info.flag & kZipUtf8NameFlag) != 0 ? header.name.stored
                                                                  : cp437ToUtf8(header.name.stored);
    return header;
}

ZipEntryRead readCurrentEntry(unzFile zip, std::uint64_t size, std::string& bytes) {
    constexpr std::size_t kLargestRead = std::size_t{1} << 20;
    ZipEntryRead read;
    read.openStatus = unzOpenCurrentFile(zip);
    if (read.openStatus != UNZ_OK) {
        // A failed open is copied to closeStatus too, so a caller that checks only closeStatus
        // still sees the failure.
        read.closeStatus = read.openStatus;
        return read;
    }
    bytes.resize(static_cast<std::size_t>(size));
    while (read.got < size) {
        // Each read asks for at most 1 MiB, which keeps the count within the unsigned parameter; a
        // 3 MiB entry takes three reads.
        const std::size_t wanted = std::min<std::size_t>(bytes.size() - read.got, kLargestRead);
        const int got =
            unzReadCurrentFile(zip, bytes.data() + read.got, static_cast<unsigned>(wanted));
        if (got < 0) read.readStatus = got;
        // A negative result is kept as readStatus. Zero means the data ended early, and got then
        // stays below size.
        if (got <= 0) break;
        read.got += static_cast<std::uint64_t>(got);
    }
    read.closeStatus = unzCloseCurrentFile(zip);
    return read;
}

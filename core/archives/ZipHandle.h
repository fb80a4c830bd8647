#pragma once

#include <unzip.h>

#include <cstdint>
#include <optional>
#include <string>

// One open archive, closed when it goes out of scope.
class ZipHandle {
  public:
    ZipHandle() = default;
    explicit ZipHandle(unzFile file) : file_(file) {}
    ~ZipHandle() {
        if (file_) unzClose(file_);
    }
    ZipHandle(ZipHandle&& other) noexcept : file_(other.file_) { other.file_ = nullptr; }
    ZipHandle& operator=(ZipHandle&&) = delete;
    ZipHandle(const ZipHandle&) = delete;
    ZipHandle& operator=(const ZipHandle&) = delete;

    unzFile get() const { return file_; }
    explicit operator bool() const { return file_ != nullptr; }

  private:
    unzFile file_ = nullptr;
};

struct OpenedZip {
    ZipHandle zip;
    std::string problem;  // why it could not be opened, as a sentence about the archive
};

// Opens the archive at a UTF-8 path; on Windows through the wide-character
// file functions, so a folder named outside the ANSI code page works.
OpenedZip openZip(const std::string& archivePath);

// An entry's name as the archive holds it, and that name in UTF-8: zip tools
// mark UTF-8 names with a flag and write the others in code page 437.
struct ZipEntryName {
    std::string stored;
    std::string utf8;
};

// The current entry's header and name; nothing when the table of contents is damaged.
struct ZipEntryHeader {
    unz_file_info64 info{};
    ZipEntryName name;
};
std::optional<ZipEntryHeader> currentEntryHeader(unzFile zip);

// How reading the current entry into memory went, step by step.
struct ZipEntryRead {
    int openStatus = UNZ_OK;
    int readStatus = UNZ_OK;   // negative when a read failed
    std::uint64_t got = 0;     // the bytes read
    int closeStatus = UNZ_OK;  // UNZ_CRCERROR when the bytes fail their CRC; the open's failure
};
// Reads the current entry, whose header says `size` bytes, into `bytes`
// (sized to `size`; only `got` of them are the entry's).
ZipEntryRead readCurrentEntry(unzFile zip, std::uint64_t size, std::string& bytes);

// Bit 11 of the general purpose flags: the name is UTF-8.
inline constexpr unsigned long kZipUtf8NameFlag = 1ul << 11;
// Bit 0: the entry is encrypted.
inline constexpr unsigned long kZipEncryptedFlag = 1ul << 0;

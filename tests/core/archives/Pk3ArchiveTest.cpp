/*
 * Exercises the .pk3 (zip) functions by building archives in memory with zipArchive, writing them
 * into a temporary folder, and checking what listArchiveMaps, extractArchiveEntry and
 * readArchiveMap return. Listing is expected to keep only .bsp entries whose names begin with a
 * maps folder in any letter case, in the archive's order, with names lacking the UTF-8 flag read
 * as code page 437. The failure cases expect a message that begins with a header line and the
 * archive's path, and a destination folder left as it was. On POSIX systems a file size limit
 * makes writes fail the way a full disk would.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "ZipBuilder.h"
#include "archives/Pk3Archive.h"

namespace {

namespace fs = std::filesystem;

class Pk3ArchiveTest : public ::testing::Test {
  protected:
    // Every call without a name writes to the same pak0.pk3, so each loop case replaces the
    // previous case's archive at one path.
    std::string archive(const std::string& bytes, const std::string& name = "pak0.pk3") {
        const std::string path = folder_ / name;
        writeBytes(path, bytes);
        return path;
    }
    // File names come in directory_iterator order, unsorted; the tests compare against lists of
    // zero or one name, where order cannot matter.
    std::vector<std::string> filesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Archives and extraction destinations live in separate folders, so filesIn(output_) sees only
    // what extraction left behind, including any stray temporary file.
    TempFolder folder_{"corvane-pk3"};
    TempFolder output_{"corvane-pk3-out"};
    // Real BSP files from the test data; the size messages in badArchives depend on testbox_ being
    // 4920 bytes long.
    const std::string testbox_ = readBytes(testData("testbox.bsp"));
    const std::string etbox_ = readBytes(testData("etbox.bsp"));
};

// Traced: levelshots/, the .aas entry, the bare "maps/" folder entry, the root testbox.bsp and
// scripts/maps/x.bsp are all dropped, because the name must begin with maps/ and end in .bsp;
// nested and upper-case names stay.
TEST_F(Pk3ArchiveTest, ListsTheMapsUnderMapsInTheArchivesOrder) {
    const std::string path = archive(zipArchive({
        {.name = "levelshots/testbox.jpg", .data = "jpeg"},
        {.name = "maps/testbox.bsp", .data = testbox_, .deflate = false},
        {.name = "maps/testbox.aas", .data = "aas"},
        {.name = "MAPS/ETBOX.BSP", .data = etbox_},
        {.name = "maps/", .data = "", .deflate = false},
        {.name = "maps/ctf/nested.bsp", .data = testbox_},
        {.name = "testbox.bsp", .data = testbox_},
        {.name = "scripts/maps/x.bsp", .data = testbox_},
        // code page 437, as zip tools write names without the UTF-8 flag
        {.name = "maps/\x82t\x82.bsp", .data = testbox_},
        {.name = "maps/日本.bsp", .data = testbox_, .utf8Name = true},
    }));
    const ArchiveMapEntries listed = listArchiveMaps(path);
    EXPECT_EQ(listed.problem, std::nullopt);
    const std::vector<std::string> expected = {"maps/testbox.bsp", "MAPS/ETBOX.BSP",
                                               "maps/ctf/nested.bsp", "maps/été.bsp",
                                               "maps/日本.bsp"};
    EXPECT_EQ(listed.entryNames, expected);
}

// A wrong CRC, the unknown method 14, an encrypted flag and a claimed 3 GiB size only fail at
// extraction, so all four maps are still listed.
TEST_F(Pk3ArchiveTest, ListingReadsOnlyTheTableOfContents) {
    // Data that could not be inflated or extracted does not matter to the list.
    const std::string path = archive(zipArchive({
        {.name = "maps/a.bsp", .data = testbox_, .claimedCrc = 1},
        {.name = "maps/b.bsp", .data = testbox_, .method = 14},
        {.name = "maps/c.bsp", .data = testbox_, .encrypted = true},
        {.name = "maps/d.bsp", .data = testbox_, .claimedSize = std::uint64_t{3} << 30},
    }));
    EXPECT_EQ(listArchiveMaps(path).entryNames.size(), 4u);
}

// An archive without maps gives an empty list and no problem; an empty list is not a failure.
TEST_F(Pk3ArchiveTest, ArchiveWithoutMapsListsNothing) {
    EXPECT_EQ(listArchiveMaps(archive(zipArchive({}))).entryNames.size(), 0u);
    const ArchiveMapEntries textures = listArchiveMaps(archive(zipArchive({{.name = "t.tga"}})));
    EXPECT_EQ(textures.entryNames.size(), 0u);
    EXPECT_EQ(textures.problem, std::nullopt);
}

TEST_F(Pk3ArchiveTest, ExtractsEveryKindOfEntryByteForByte) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* entry;
        // A reference to testbox_ or etbox_, which outlive the cases array because they are
        // fixture members.
        const std::string& expected;
    };
    const Case cases[] = {
        {"stored", zipArchive({{.name = "maps/testbox.bsp", .data = testbox_, .deflate = false}}),
         "maps/testbox.bsp", testbox_},
        {"deflated, upper case",
         zipArchive({{.name = "x.txt", .data = "x"}, {.name = "MAPS/ETBOX.BSP", .data = etbox_}}),
         "MAPS/ETBOX.BSP", etbox_},
        {"nested", zipArchive({{.name = "maps/a/b/testbox.bsp", .data = testbox_}}),
         "maps/a/b/testbox.bsp", testbox_},
        {"zip64",
         zipArchive({{.name = "maps/testbox.bsp", .data = testbox_},
                     {.name = "maps/etbox.bsp", .data = etbox_, .deflate = false}},
                    true),
         "maps/etbox.bsp", etbox_},
        {"code page 437 name", zipArchive({{.name = "maps/\x82t\x82.bsp", .data = testbox_}}),
         "maps/été.bsp", testbox_},
    };
    // Every case extracts to the same work.bsp, so the filesIn check also shows that a case
    // replaces the earlier file and leaves no temporary beside it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = archive(c.bytes);
        const std::string destination = output_ / "work.bsp";
        EXPECT_EQ(listArchiveMaps(path).problem, std::nullopt);
        EXPECT_EQ(extractArchiveEntry(path, c.entry, destination), std::nullopt);
        // EXPECT_TRUE on == is used so that a failure does not print both binary maps.
        EXPECT_TRUE(readBytes(destination) == c.expected) << "the extracted bytes differ";
        EXPECT_EQ(filesIn(output_.path()), std::vector<std::string>{"work.bsp"});
    }
}

// The old copy is longer than testbox_, so an extraction that did not truncate would leave its
// tail behind and the comparison would fail.
TEST_F(Pk3ArchiveTest, ExtractionReplacesAnOlderWorkingCopy) {
    const std::string path = archive(zipArchive({{.name = "maps/testbox.bsp", .data = testbox_}}));
    const std::string destination = output_ / "testbox.bsp";
    writeBytes(destination, "an older, longer working copy of another map" + etbox_);
    EXPECT_EQ(extractArchiveEntry(path, "maps/testbox.bsp", destination), std::nullopt);
    EXPECT_TRUE(readBytes(destination) == testbox_) << "the extracted bytes differ";
}

struct BadArchiveCase {
    const char* what;
    std::string bytes;
    std::string problem;  // the message after the archive's path
};

// Order matters: index 0 ("not a zip") is reused by ArchivesThatCannotBeListedAreTold. For
// "deflated, shorter than its header", the claimed size is 4920 + 10 = 4930, which gives the
// message's numbers. The 1 GiB case claims 2^30 + 1 = 1073741825 bytes, one past the limit, and is
// built as zip64.
std::vector<BadArchiveCase> badArchives(const std::string& map) {
    // Cutting this valid archive in half removes the central directory at its end, which gives the
    // truncated case.
    const std::string good = zipArchive({{.name = "maps/m.bsp", .data = map}});
    const std::string bad = "The map maps/m.bsp in the archive\n";
    return {
        {"not a zip", "<html>404 Not Found</html>", "is not a zip archive, as .pk3 files are."},
        {"empty", "", "is an empty file, not a zip archive."},
        {"truncated", good.substr(0, good.size() / 2),
         "is damaged or truncated: the table of contents at its end cannot be read. Download or "
         "copy the archive again."},
        {"encrypted", zipArchive({{.name = "maps/m.bsp", .data = map, .encrypted = true}}),
         "is encrypted. Maps are never shipped encrypted; this one cannot be extracted."},
        {"bzip2", zipArchive({{.name = "maps/m.bsp", .data = map, .method = 12}}),
         "is compressed with method 12, and only stored (0) and deflated (8) entries can be "
         "extracted. Repack the archive with an ordinary zip tool."},
        {"more than 1 GiB",
         zipArchive(
             {{.name = "maps/m.bsp", .data = map, .claimedSize = (std::uint64_t{1} << 30) + 1}},
             true),
         "claims 1073741825 bytes, more than the 1 GiB any map could need. The archive is "
         "damaged; nothing was extracted."},
        {"deflated, shorter than its header",
         zipArchive({{.name = "maps/m.bsp", .data = map, .claimedSize = map.size() + 10}}),
         "holds 4920 bytes, but its header says 4930. The archive is damaged; nothing was "
         "extracted."},
        {"stored, sizes disagree",
         zipArchive({{.name = "maps/m.bsp", .data = map, .deflate = false, .claimedSize = 100}}),
         "holds a different number of bytes than its header says. The archive is damaged; "
         "nothing was extracted."},
        {"CRC", zipArchive({{.name = "maps/m.bsp", .data = map, .claimedCrc = 0x12345678}}),
         "fails its CRC check: its data is damaged. Nothing was extracted."},
        {"entry gone", zipArchive({{.name = "maps/other.bsp", .data = map}}),
         "no longer holds the map maps/m.bsp. Press Refresh to list the archive again."},
    };
}

// A working copy is put at the destination first, so each failure must leave it byte for byte and
// add no other file.
TEST_F(Pk3ArchiveTest, BadArchivesAreToldAndLeaveNothingBehind) {
    for (const BadArchiveCase& c : badArchives(testbox_)) {
        SCOPED_TRACE(c.what);
        const std::string path = archive(c.bytes);
        const std::string destination = output_ / "m.bsp";
        writeBytes(destination, "the working copy before");
        const std::optional<std::string> message =
            extractArchiveEntry(path, "maps/m.bsp", destination);
        ASSERT_TRUE(message.has_value());
        // The header is picked from the message itself: problems with the entry begin "The map ",
        // and problems with the whole archive begin "The archive\n".
        const bool aboutTheEntry = message->starts_with("The map ");
        const std::string expected =
            (aboutTheEntry ? "The map maps/m.bsp in the archive\n" : "The archive\n") + path +
            "\n" + c.problem;
        EXPECT_EQ(*message, expected);
        EXPECT_EQ(readBytes(destination), "the working copy before");
        EXPECT_EQ(filesIn(output_.path()), std::vector<std::string>{"m.bsp"});
    }
}

// A map read again after its extraction, to check what it became: the same
// bytes and stamp, or why not in words that follow the archive's path.
TEST_F(Pk3ArchiveTest, AMapIsReadAgainIntoMemoryWithItsStamp) {
    const std::string path = archive(zipArchive({{.name = "maps/m.bsp", .data = testbox_}}));
    ArchiveEntryStamp extracted;
    // The stamp written through the optional pointer must match the stamp readArchiveMap reports.
    // This lets a later reader tell whether the entry still matches what was extracted.
    ASSERT_EQ(extractArchiveEntry(path, "maps/m.bsp", output_ / "m.bsp", &extracted), std::nullopt);
    const ArchiveMapBytes read = readArchiveMap(path, "maps/m.bsp");
    // Success is an empty problem string here, while listArchiveMaps uses an optional.
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.bytes, testbox_);
    EXPECT_EQ(read.stamp, extracted);
    EXPECT_EQ(read.stamp.size, testbox_.size());

    // What went wrong, without what the extraction did about it.
    const std::map<std::string, std::string> expected = {
        {"encrypted", "holds the map maps/m.bsp, which is encrypted."},
        {"bzip2",
         "holds the map maps/m.bsp, which is compressed with method 12, and only stored (0) and "
         "deflated (8) entries can be extracted."},
        {"more than 1 GiB",
         "holds the map maps/m.bsp, which claims 1073741825 bytes, more than the 1 GiB any map "
         "could need."},
        {"deflated, shorter than its header",
         "holds the map maps/m.bsp, which holds 4920 bytes, but its header says 4930."},
        {"stored, sizes disagree",
         "holds the map maps/m.bsp, which holds a different number of bytes than its header "
         "says."},
        {"CRC", "holds the map maps/m.bsp, which fails its CRC check: its data is damaged."},
        {"entry gone", "no longer holds the map maps/m.bsp."},
    };
    // readArchiveMap leaves out the header and path lines and the advice. Entry problems become
    // "holds the map …, which …". Archive-level cases (not a zip, empty, truncated) find no entry
    // in the map, so they fall back to the extraction's own text.
    for (const BadArchiveCase& c : badArchives(testbox_)) {
        SCOPED_TRACE(c.what);
        const ArchiveMapBytes bad = readArchiveMap(archive(c.bytes), "maps/m.bsp");
        const auto entryProblem = expected.find(c.what);
        EXPECT_EQ(bad.problem, entryProblem != expected.end() ? entryProblem->second : c.problem);
        EXPECT_TRUE(bad.bytes.empty());
    }
    // An archive that does not exist reports the system's error text after "cannot be opened:".
    EXPECT_EQ(readArchiveMap(folder_ / "gone.pk3", "maps/m.bsp").problem,
              "cannot be opened: No such file or directory.");
}

// Listing failures use the same layout as extraction's archive-level messages: "The archive", the
// path, then the problem.
TEST_F(Pk3ArchiveTest, ArchivesThatCannotBeListedAreTold) {
    const BadArchiveCase notAZip = badArchives(testbox_)[0];
    const std::string path = archive(notAZip.bytes);
    const ArchiveMapEntries listed = listArchiveMaps(path);
    EXPECT_EQ(listed.problem, "The archive\n" + path + "\n" + notAZip.problem);
    EXPECT_TRUE(listed.entryNames.empty());
    // Only the prefix is checked for a missing file, because the rest is the system's error text.
    EXPECT_TRUE(listArchiveMaps(folder_ / "missing.pk3").problem->starts_with("The archive\n"));
}

#ifndef _WIN32
// The system stops every write beyond a size, as a full disk would.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with an
    // error instead of ending the test process. Only the soft limit rlim_cur changes.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit and the handler are restored in the destructor, so a failing assertion inside the
    // scope cannot leave them set.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(Pk3ArchiveTest, AFullDiskLeavesNoPartialWorkingCopy) {
    const std::string path = archive(zipArchive({{.name = "maps/testbox.bsp", .data = testbox_}}));
    const std::string destination = output_ / "testbox.bsp";
    std::optional<std::string> message;
    {
        // With half of testbox_ allowed, the write fails partway. The block lifts the limit before
        // the checks, so the test's later writes are not cut short.
        FileSizeLimit limit(testbox_.size() / 2);
        message = extractArchiveEntry(path, "maps/testbox.bsp", destination);
    }
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->starts_with("The map could not be written to\n" + destination + "\n"))
        << *message;
    // No file may remain: neither a partial working copy nor a temporary file.
    EXPECT_TRUE(filesIn(output_.path()).empty());
}

#endif

TEST_F(Pk3ArchiveTest, AnUnwritableFolderIsTold) {
    const std::string path = archive(zipArchive({{.name = "maps/testbox.bsp", .data = testbox_}}));
    // The parent folder does not exist, so the write fails and the message must name the
    // destination.
    const std::string destination = (output_.path() / "no such folder" / "testbox.bsp").string();
    const std::optional<std::string> message =
        extractArchiveEntry(path, "maps/testbox.bsp", destination);
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->starts_with("The map could not be written to\n" + destination + "\n"))
        << *message;
}

}  // namespace

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "DecompileFixture.h"
#include "ZipBuilder.h"
#include "decompile/MapSelection.h"
#include "decompile/WrittenMapCheck.h"

namespace {

// A game folder as shipped: the archives in baseq3, the list showing baseq3/maps.
class DecompileArchiveMapTest : public DecompileFixture {
  protected:
    DecompileArchiveMapTest() {
        fs::create_directories(temp.path() / "baseq3/maps");
        writeArchive({{"maps/box.bsp", readBytes(testData("testbox.bsp"))},
                      {"maps/etbox.bsp", readBytes(testData("etbox.bsp")), false},
                      {"maps/cut.bsp", readBytes(testData("testbox.bsp")).substr(0, 400)},
                      {"maps/note.bsp", "not a map at all"}});
        inputs.listPath = temp / "baseq3/maps";
        pickFromList("maps/box.bsp");
    }

    void writeArchive(const std::vector<ZipEntrySpec>& entries) {
        writeBytes(archivePath(), zipArchive(entries));
    }
    std::string archivePath() const { return temp / "baseq3/pak1.pk3"; }
    void pickFromList(const std::string& entryName) {
        selectListedArchiveMap(state, {archivePath(), entryName, ""}, inputs.listPath, '/');
    }
    std::set<std::string> converterFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.path() / "q3map2.5"))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(DecompileArchiveMapTest, ListedMapIsExtractedAndItsMapGoesToTheListedFolder) {
    run();

    const std::string dir = temp / "q3map2.5";
    // No copy in: the program has put the working copy in place.
    EXPECT_EQ(script(), expectedScript(R"(cd\
@echo map 1 begun >> "DIR/bsp2map-status.txt"
if exist "DIR/box_converted.map" del "DIR/box_converted.map"
DIR/q3map2 -convert -format map -v "DIR/box.bsp"
@if errorlevel 1 echo map 1 converter failed >> "DIR/bsp2map-status.txt"
@if not errorlevel 0 echo map 1 converter failed >> "DIR/bsp2map-status.txt"
if errorlevel 1 del "DIR/box_converted.map"
if not errorlevel 0 del "DIR/box_converted.map"
@if exist "DIR/box_converted.map" echo map 1 converted >> "DIR/bsp2map-status.txt"
pause
del "DIR/box.bsp"
@if not exist "DIR/box_converted.map" echo map 1 no result >> "DIR/bsp2map-status.txt"
copy /-y "DIR/box_converted.map" "MAPS/box.map"
@if errorlevel 1 echo map 1 not copied back >> "DIR/bsp2map-status.txt"
@if errorlevel 1 if exist "DIR/box_converted.map" pause
del "DIR/box_converted.map"
@echo map 1 ended >> "DIR/bsp2map-status.txt"
)",
                                       dir, temp / "baseq3/maps"));
    EXPECT_EQ(readBytes(dir + "/box.bsp"), readBytes(testData("testbox.bsp")));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(launcher.launched, std::vector<std::string>{scriptPath()});
    EXPECT_EQ(state.bspTitle, "box.bsp");
    EXPECT_EQ(state.bspPath, "");
    EXPECT_EQ(state.archiveEntry, "");
}

TEST_F(DecompileArchiveMapTest, BrowsedArchivesMapGoesBesideTheArchive) {
    selectBrowsedArchiveMap(state, archivePath(), "maps/etbox.bsp", '/');
    inputs.chooserFileTitle = "pak1.pk3";
    state.gamemode = kGameET;
    run();

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_NE(script().find("copy /-y \"" + temp / "q3map2.5/etbox_converted.map" + "\" \"" +
                            temp / "baseq3/etbox.map" + "\"\r\n"),
              std::string::npos)
        << script();
    EXPECT_EQ(readBytes(temp / "q3map2.5/etbox.bsp"), readBytes(testData("etbox.bsp")));
}

// The header is read from the extracted bytes; whatever stops the decompile
// takes the extracted copy away again and writes no script.
TEST_F(DecompileArchiveMapTest, MapThatCannotBeConvertedLeavesNothingBehind) {
    const struct {
        const char* entry;
        const char* messageStart;
    } cases[] = {
        {"maps/cut.bsp", "The map is damaged"},
        {"maps/note.bsp", ""},
        {"maps/etbox.bsp", nullptr},  // built for another game; the switch is cancelled
    };
    const std::string shown = archivePath() + ": ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        dialogs = RecordingDialogs();
        pickFromList(c.entry);
        run();
        if (c.messageStart) {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].title, "Error");
            EXPECT_NE(dialogs.shown[0].text.find(c.messageStart), std::string::npos);
            EXPECT_NE(dialogs.shown[0].text.find(shown + c.entry), std::string::npos)
                << dialogs.shown[0].text;
        } else {
            ASSERT_EQ(dialogs.asked.size(), 1u);
            EXPECT_EQ(dialogs.asked[0].text.rfind("etbox.bsp was built for RTCW or Enemy", 0), 0u);
        }
        EXPECT_EQ(converterFolder(), std::set<std::string>{});
        EXPECT_TRUE(launcher.launched.empty());
        EXPECT_EQ(state.bspPath, archivePath()) << "the selection stays";
    }
}

TEST_F(DecompileArchiveMapTest, DamagedArchiveIsToldAndNothingIsWritten) {
    writeArchive({{.name = "maps/box.bsp",
                   .data = readBytes(testData("testbox.bsp")),
                   .claimedCrc = 0x1234u}});
    run();
    expectStoppedWith("The map maps/box.bsp in the archive\n" + archivePath() + "\n");
    EXPECT_NE(dialogs.shown[0].text.find("CRC"), std::string::npos);
    EXPECT_EQ(converterFolder(), std::set<std::string>{});
}

TEST_F(DecompileArchiveMapTest, FileWhereTheWorkingCopyGoesIsKeptUnlessItIsTheSameMap) {
    const std::string workPath = temp / "q3map2.5/box.bsp";
    fs::copy_file(testData("etbox.bsp"), workPath);
    run();
    expectStoppedWith("Another file already lies where the map's working copy goes:\n" + workPath);
    EXPECT_EQ(readBytes(workPath), readBytes(testData("etbox.bsp")));
    EXPECT_EQ(converterFolder(), std::set<std::string>{"box.bsp"});

    // A copy left by an interrupted run goes on.
    dialogs = RecordingDialogs();
    fs::copy_file(testData("testbox.bsp"), workPath, fs::copy_options::overwrite_existing);
    run();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(converterFolder(), (std::set<std::string>{"box.bsp", "bsp2map.bat"}));
}

TEST_F(DecompileArchiveMapTest, NothingIsExtractedWhileAnotherDecompileRunsThere) {
    launcher.busyFolders = {state.q3mapdir};
    run();
    expectStoppedWith("A decompile is still running in the q3map2 folder:\n");
    EXPECT_EQ(converterFolder(), std::set<std::string>{});
}

TEST_F(DecompileArchiveMapTest, ScriptThatCannotBeStartedTakesTheWorkingCopyAway) {
    launcher.failure = "no terminal";
    run();
    EXPECT_EQ(converterFolder(), std::set<std::string>{"bsp2map.bat"});
    EXPECT_EQ(state.bspPath, archivePath());
}

// The map's working copy is gone when its .map is checked: the map is read
// out of the archive again, and the row says what came back as for a loose
// map, mended, or with the .map that was there put back. An archive changed
// or removed in the meantime is said in the row.
TEST_F(DecompileArchiveMapTest, WrittenMapIsCheckedAgainstTheMapInTheArchive) {
    const std::string converted = readBytes(testData("testbox_converted.map"));
    // q3map2 2.5.17's damage: a brush's comment and its opening brace, no more.
    // Mending takes the brace away and keeps the comment.
    const std::size_t brush1 = converted.find("\t// brush 1\n");
    const std::string mended = std::string(converted).insert(brush1, "\t// brush 1\n");
    const std::string loneBrace = std::string(converted).insert(brush1, "\t// brush 1\n\t{\n");
    struct Case {
        const char* what;
        const char* before;  // the .map before the run; nothing: none
        std::string written;
        std::function<void()> meanwhile;
        const char* row;  // ARCHIVE and MAP stand for their paths
        std::string mapAfter;
        bool damagedKept;
    };
    // A row ending in a space goes on with this.
    const std::string allOfIt = "all of it: 6 brushes, 0 patches, 2 entities in MAP";
    const Case cases[] = {
        {"complete", nullptr, converted, {}, "written | ", converted, false},
        {"lone braces mended",
         nullptr,
         loneBrace,
         {},
         "mended | mended: 1 unclosed brush removed; ",
         mended,
         false},
        {"cut off, with a good .map before",
         "the good map",
         converted.substr(0, 800),
         {},
         "cut off | cut off: 0 of 6 brushes, 0 of 0 patches, 1 of 2 entities; the file ends inside "
         "brush 0 of entity 0 (line 14); the .map that was there is back in MAP, this run's is "
         "kept as DAMAGED",
         "the good map",
         true},
        {"archive removed", nullptr, converted, [this] { fs::remove(archivePath()); },
         "written | unreadable: the map's archive could not be read again: ARCHIVE cannot be "
         "opened: No such file or directory in MAP",
         converted, false},
        {"archive removed, the result cut off, with a good .map before", "the good map",
         converted.substr(0, 800), [this] { fs::remove(archivePath()); },
         "cut off | cut off: the file ends inside brush 0 of entity 0 (line 14); unreadable: the "
         "map's archive could not be read again: ARCHIVE cannot be opened: No such file or "
         "directory; the .map that was there is back in MAP, this run's is kept as DAMAGED",
         "the good map", true},
        {"archive changed", nullptr, converted,
         [this] {
             writeArchive({{"maps/box.bsp", readBytes(testData("etbox.bsp"))}});
         },
         "written | unreadable: the map's archive could not be read again: ARCHIVE holds another "
         "maps/box.bsp than the one decompiled in MAP",
         converted, false},
    };
    const std::string mapPath = temp / "baseq3/maps/box.map";
    const std::string damaged = temp / "baseq3/maps/box.damaged.map";
    const std::string archive = readBytes(archivePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(archivePath(), archive);
        fs::remove(mapPath);
        fs::remove(damaged);
        if (c.before) writeBytes(mapPath, c.before);
        pickFromList("maps/box.bsp");
        run();
        ASSERT_TRUE(launched);
        // What the script does: the working copy goes, the .map comes.
        fs::remove(temp / "q3map2.5/box.bsp");
        writeBytes(mapPath, c.written);
        writeBytes(launched->statusPath, "map 1 begun \r\nmap 1 ended \r\n");
        if (c.meanwhile) c.meanwhile();

        RunResults results(launched->maps, launched->statusPath, checkWrittenMap);
        const std::vector<MapResult> settled = results.read(RunPhase::Ended);
        // A single map's row has no caption of its own: the window gives it.
        std::string row;
        for (const std::string& cell : resultCells(launched->maps[0], settled[0]))
            row += cell.empty() ? "" : cell + " | ";
        std::string expected = c.row;
        if (expected.ends_with(" ")) expected += allOfIt;
        for (const auto& [name, value] :
             {std::pair<std::string, std::string>{"ARCHIVE", archivePath()},
              {"DAMAGED", damaged},
              {"MAP", mapPath}})
            if (const auto at = expected.find(name); at != std::string::npos)
                expected.replace(at, name.size(), value);
        EXPECT_EQ(row, expected + " | ");
        EXPECT_EQ(readBytes(mapPath), c.mapAfter);
        EXPECT_EQ(fs::exists(damaged), c.damagedKept);
    }
}

}  // namespace

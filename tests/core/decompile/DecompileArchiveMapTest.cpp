#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "DecompileFixture.h"
#include "ZipBuilder.h"
#include "decompile/MapSelection.h"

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

}  // namespace

/*
 * Checks the listing of maps held in the .pk3 archives of a folder on disk, using a temporary game
 * folder built fresh for each test. SetUp lays out several kinds of content: archives whose map
 * entries use different letter cases, a file that is not a zip, an archive without maps, a folder
 * named like an archive, loose files, and a maps folder with its own archive. describe turns a
 * listing into one line per map, so that whole listings can be compared as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "ZipBuilder.h"
#include "archives/FolderArchiveMaps.h"
#include "settings/PathRules.h"

namespace {

namespace fs = std::filesystem;

// A game as installed: its archives in baseq3, a few loose maps and a map
// maker's own archive in baseq3/maps.
class FolderArchiveMapsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string map = readBytes(testData("testbox.bsp"));
        fs::create_directories(game_.path() / "baseq3" / "maps");
        // A folder named folder.pk3 is passed over, since none of the expected listings has an
        // entry from it.
        fs::create_directories(game_.path() / "baseq3" / "folder.pk3");
        writeBytes(baseq3() / "pak0.pk3",
                   zipArchive({{.name = "maps/q3dm10.bsp", .data = map},
                               {.name = "maps/q3dm2.bsp", .data = map},
                               {.name = "maps/q3dm1.bsp", .data = map},
                               {.name = "textures/wall.tga", .data = "tga"}}));
        writeBytes(baseq3() / "PAK10.PK3", zipArchive({{.name = "MAPS/X.BSP", .data = map}}));
        writeBytes(baseq3() / "pak9.Pk3",
                   zipArchive({{.name = "maps/ctf/a.bsp", .data = map}}, true));
        // This file is not a zip; it is the single problem reported, and the listing goes on past
        // it.
        writeBytes(baseq3() / "pak2.pk3", "half a download");
        writeBytes(baseq3() / "textures.pk3",
                   zipArchive({{.name = "textures/a.tga", .data = "a"}}));
        writeBytes(baseq3() / "readme.txt", "not an archive");
        writeBytes(baseq3() / "maps" / "loose.bsp", map);
        writeBytes(baseq3() / "maps" / "mine.pk3",
                   zipArchive({{.name = "maps/mine.bsp", .data = map}}));
    }
    fs::path baseq3() const { return game_.path() / "baseq3"; }

    // One line per map: its caption, then its archive and entry below the game.
    std::string describe(const FolderArchiveMaps& listed) const {
        std::string text;
        // Archive paths are shown relative to the game folder by cutting off that folder and its
        // slash.
        const std::string top = game_.path().string() + "/";
        for (const ArchiveMap& map : listed.maps)
            text += map.caption + " | " + map.archivePath.substr(top.size()) + " | " +
                    map.entryName + "\n";
        return text;
    }

    TempFolder game_{"corvane-game"};
};

TEST_F(FolderArchiveMapsTest, AMapsFolderListsItsOwnArchivesAndThoseAboveIt) {
    // The listed folder's own mine.pk3 comes first, then the archives in baseq3. Maps and archives
    // are ordered with numbers compared by value (q3dm1, q3dm2, q3dm10; pak0, pak9, PAK10) and
    // letter case ignored, and loose.bsp does not appear.
    const FolderArchiveMaps listed =
        listFolderArchiveMaps((baseq3() / "maps").string(), kNativeSeparator);
    EXPECT_EQ(describe(listed), R"(mine.bsp  (mine.pk3) | baseq3/maps/mine.pk3 | maps/mine.bsp
q3dm1.bsp  (pak0.pk3) | baseq3/pak0.pk3 | maps/q3dm1.bsp
q3dm2.bsp  (pak0.pk3) | baseq3/pak0.pk3 | maps/q3dm2.bsp
q3dm10.bsp  (pak0.pk3) | baseq3/pak0.pk3 | maps/q3dm10.bsp
ctf/a.bsp  (pak9.Pk3) | baseq3/pak9.Pk3 | maps/ctf/a.bsp
X.BSP  (PAK10.PK3) | baseq3/PAK10.PK3 | MAPS/X.BSP
)");
    ASSERT_EQ(listed.problems.size(), 1u);
    EXPECT_EQ(listed.problems[0].archivePath, (baseq3() / "pak2.pk3").string());
    EXPECT_EQ(listed.problems[0].problem, "The archive\n" + (baseq3() / "pak2.pk3").string() +
                                              "\nis not a zip archive, as .pk3 files are.");
}

TEST_F(FolderArchiveMapsTest, AnyOtherFolderListsOnlyItsOwnArchives) {
    // A trailing slash is accepted. baseq3 is not a maps folder, so no folder above it is read,
    // and maps/mine.pk3 below it is not listed either.
    const FolderArchiveMaps listed =
        listFolderArchiveMaps(baseq3().string() + "/", kNativeSeparator);
    EXPECT_EQ(describe(listed), R"(q3dm1.bsp  (pak0.pk3) | baseq3/pak0.pk3 | maps/q3dm1.bsp
q3dm2.bsp  (pak0.pk3) | baseq3/pak0.pk3 | maps/q3dm2.bsp
q3dm10.bsp  (pak0.pk3) | baseq3/pak0.pk3 | maps/q3dm10.bsp
ctf/a.bsp  (pak9.Pk3) | baseq3/pak9.Pk3 | maps/ctf/a.bsp
X.BSP  (PAK10.PK3) | baseq3/PAK10.PK3 | MAPS/X.BSP
)");
    EXPECT_EQ(listed.problems.size(), 1u);
}

TEST_F(FolderArchiveMapsTest, AFolderAlreadyReadIsListedFromTheNamesGiven) {
    const std::string maps = (baseq3() / "maps").string();
    // What a file list noted there; names other than archives are passed over.
    const FolderArchiveMaps listed =
        listFolderArchiveMaps(maps, {"loose.bsp", "mine.pk3"}, kNativeSeparator);
    // The given names stand in for reading the folder: loose.bsp is skipped as no archive, and
    // mine.pk3 is opened as before.
    EXPECT_EQ(describe(listed), describe(listFolderArchiveMaps(maps, kNativeSeparator)));
    EXPECT_EQ(listed.problems.size(), 1u) << "the folder above is still read";
    // With an empty list of names, only the five maps in baseq3's archives remain.
    EXPECT_TRUE(listFolderArchiveMaps(maps, {}, kNativeSeparator).maps.size() == 5u)
        << "no names given: only the archives above";
}

#ifndef _WIN32
// Linux names are bytes: "café.bsp" written in Latin-1 is no UTF-8 text.
TEST_F(FolderArchiveMapsTest, MapsWhoseNamesAreNotTextAreToldWithWhatToDo) {
    const fs::path maps = baseq3() / "maps";
    // Only regular, visible .bsp files in maps, in any letter case, are reported when their names
    // are not valid UTF-8. The .txt, the hidden file, the folder, the file in baseq3 and the name
    // that is valid UTF-8 are all left out.
    for (const char* name :
         {"caf\xE9.bsp", "\xFF\xFE.BSP", "z\xE9.txt", ".hidd\xE9n.bsp", "caf\xC3\xA9.bsp"})
        writeBytes(maps / name, "x");
    fs::create_directories(maps / "folder\xE9.bsp");
    writeBytes(baseq3() / "above\xE9.bsp", "x");

    const FolderArchiveMaps listed = listFolderArchiveMaps(maps.string(), kNativeSeparator);
    std::vector<std::string> shown;
    for (const UnreadableMapName& map : listed.unreadableNames) shown.push_back(map.shownName);
    // Each byte that is not valid UTF-8 is shown as one U+FFFD, so two such bytes give two
    // replacement marks.
    EXPECT_EQ(shown, (std::vector<std::string>{"caf\uFFFD.bsp", "\uFFFD\uFFFD.BSP"}));
    EXPECT_EQ(listed.unreadableNames[0].problem,
              "The file name \"caf\uFFFD.bsp\" is not valid text (UTF-8), so the map cannot be "
              "decompiled under that name. Rename the file, for example in your file manager, "
              "then press Refresh.");
}
#endif

TEST_F(FolderArchiveMapsTest, MissingOrUnsetFoldersListNothing) {
    // An unset folder, a missing folder and a maps folder whose parent is missing each give no
    // maps and no problems.
    for (const std::string& folder : {std::string(), (game_.path() / "gone").string(),
                                      (game_.path() / "gone" / "maps").string()}) {
        const FolderArchiveMaps listed = listFolderArchiveMaps(folder, kNativeSeparator);
        EXPECT_TRUE(listed.maps.empty()) << folder;
        EXPECT_TRUE(listed.problems.empty()) << folder;
    }
}

}  // namespace

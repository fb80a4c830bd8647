/*
 * Tests the dialog that picks the converter: it lists only the converter file, opens at the stored
 * converter's folder, follows the tree and the drive picker, and stores its choice into
 * ProgramState. A click on the converter stores q3map at once and updates lblFile, while only OK
 * stores q3mapdir. The parameterised endings check each pairing of click and button against the
 * Holds table. Each test shows the dialog through DialogTestBed, whose folder is the working
 * folder the lists open at.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DialogTestBed.h"
#include "FormNames.h"
#include "frmQ3Map.h"
#include "settings/PathRules.h"

namespace {

#ifdef _WIN32
// The converter's file name follows the platform's naming for programs.
constexpr const char* kConverter = "q3map2.exe";
#else
constexpr const char* kConverter = "q3map2";
#endif
constexpr const char* kStoredConverter = "/old/tools/q3map2";
constexpr const char* kStoredFolder = "/old/tools";

// Puts a converter that may be run into the folder.
void addConverter(FolderWith& folder, const std::string& relativeFolder = {}) {
    // relativeFolder is joined by plain concatenation, so it needs its trailing slash, as in
    // "tools/".
    if (!relativeFolder.empty()) folder.add(relativeFolder);
    const std::string path = relativeFolder + kConverter;
    folder.write(path, {});
    // The empty file is given owner read, write and execute so that it can be run.
    std::filesystem::permissions(folder.filePath(path), std::filesystem::perms::owner_all);
}

// The stored paths lie outside the test folder, so any value in the test folder can only have come
// from the dialog.
frmQ3Map* openWithStoredConverter(DialogTestBed& bed) {
    bed.state.q3map = kStoredConverter;
    bed.state.q3mapdir = kStoredFolder;
    return bed.show<frmQ3Map>(kFrmQ3Map);
}

TEST(frmQ3MapTest, ListsTheConverterAndNoOtherFile) {
    DialogTestBed bed{"readme.txt", "maps.bsp", "tools/"};
    addConverter(bed.folder);
    auto* dialog = openWithStoredConverter(bed);
    EXPECT_EQ(dialog->caption(), "Q3Map2.exe Directory");
    EXPECT_EQ(dialog->lblFile.caption(), kStoredConverter);
    EXPECT_EQ(dialog->File1.path(), WorkingFolder::current());
    EXPECT_EQ(listed(dialog->File1), std::vector<std::string>{kConverter});
}

TEST(frmQ3MapTest, OpensAtTheStoredConverterSelectedAndOkKeepsIt) {
    DialogTestBed bed{"tools/"};
    addConverter(bed.folder, "tools/");
    const std::string tools = bed.folder.pathText() + "/tools";
    const std::string converter = tools + "/" + kConverter;
    bed.state.q3map = converter;
    bed.state.q3mapdir = "/somewhere/else";

    auto* dialog = bed.show<frmQ3Map>(kFrmQ3Map);
    EXPECT_EQ(dialog->Dir1.path(), tools);
    EXPECT_EQ(dialog->File1.path(), tools);
    EXPECT_EQ(dialog->File1.fileName(), kConverter);
    dialog->OKButton.click();
    EXPECT_EQ(bed.state.q3map, converter);
    EXPECT_EQ(bed.state.q3mapdir, tools);
}

// What a field holds when the dialog ends.
enum class Holds { Stored, Folder, FolderAndConverter };

struct EndingCase {
    const char* name;
    bool clickConverter;
    bool pressOk;  // else Cancel
    Holds q3map;
    Holds q3mapdir;
};

// Each row holds a name, whether the converter is clicked, OK or Cancel, and what q3map and
// q3mapdir must hold afterwards.
const EndingCase kEndings[] = {
    // The click stores the converter at once; Cancel does not take it back.
    {"ClickThenCancel", true, false, Holds::FolderAndConverter, Holds::Stored},
    {"ClickThenOk", true, true, Holds::FolderAndConverter, Holds::Folder},
    // No file selected: the converter lblFile shows stays, and so does its folder.
    {"OkAtOnce", false, true, Holds::Stored, Holds::Stored},
    {"CancelAtOnce", false, false, Holds::Stored, Holds::Stored},
};

// Test output shows each case by its name field.
void PrintTo(const EndingCase& ending, std::ostream* out) {
    *out << ending.name;
}

class frmQ3MapEndingTest : public testing::TestWithParam<EndingCase> {};

INSTANTIATE_TEST_SUITE_P(Endings, frmQ3MapEndingTest, testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// Folder gives the working folder; FolderAndConverter adds the native separator and the converter
// name, for example <folder>/q3map2 off Windows; Stored returns the value passed in.
std::string expected(Holds holds, const std::string& stored) {
    const std::string folder = WorkingFolder::current();
    switch (holds) {
        case Holds::Folder:
            return folder;
        case Holds::FolderAndConverter:
            return folder + kNativeSeparator + kConverter;
        case Holds::Stored:
            break;
    }
    return stored;
}

TEST_P(frmQ3MapEndingTest, StoresWhatTheClickAndTheButtonSay) {
    const EndingCase& ending = GetParam();
    DialogTestBed bed;
    addConverter(bed.folder);
    auto* dialog = openWithStoredConverter(bed);

    if (ending.clickConverter) {
        clickFile(dialog->File1, kConverter);
        EXPECT_EQ(bed.state.q3map, expected(Holds::FolderAndConverter, kStoredConverter));
        EXPECT_EQ(dialog->lblFile.caption(), bed.state.q3map);
        EXPECT_EQ(bed.state.q3mapdir, kStoredFolder) << "only OK stores the folder";
    }
    (ending.pressOk ? dialog->OKButton : dialog->CancelButton).click();

    EXPECT_EQ(bed.state.q3map, expected(ending.q3map, kStoredConverter));
    EXPECT_EQ(bed.state.q3mapdir, expected(ending.q3mapdir, kStoredFolder));
    // Either button unloads the dialog.
    EXPECT_FALSE(bed.isLoaded(kFrmQ3Map));
}

TEST(frmQ3MapTest, TheListFollowsTheTree) {
    DialogTestBed bed{"tools/"};
    addConverter(bed.folder, "tools/");
    auto* dialog = openWithStoredConverter(bed);
    // The converter lies in tools, so the list, opened at the working folder, shows nothing until
    // the tree opens tools.
    EXPECT_EQ(dialog->File1.entryCount(), 0u);

    openInTree(dialog->Dir1, "tools");
    const std::string tools = bed.folder.pathText() + "/tools";
    EXPECT_EQ(dialog->File1.path(), tools);
    clickFile(dialog->File1, kConverter);
    dialog->OKButton.click();
    EXPECT_EQ(bed.state.q3map, joinPath(tools, kConverter, kNativeSeparator));
    EXPECT_EQ(bed.state.q3mapdir, tools);
}

TEST(frmQ3MapTest, PickingADriveMovesTheTreeAndTheList) {
    DialogTestBed bed;
    auto* dialog = openWithStoredConverter(bed);
    // The test needs a second drive to pick from and is skipped without one.
    if (!pickTheRootDrive(dialog->Drive1)) GTEST_SKIP() << "this machine has a single drive";

    const std::string root = WorkingFolder::root();
    EXPECT_EQ(dialog->Dir1.path(), root);
    EXPECT_EQ(dialog->File1.path(), root);
    EXPECT_EQ(dialog->lblFile.caption(), kStoredConverter)
        << "the label shows the converter, not the folder";
}

}  // namespace

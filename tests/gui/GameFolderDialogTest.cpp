/*
 * Tests the folder-picking dialog that serves three forms, running every test once per form from
 * kFamily, which pairs each form name with its expected captions and the ProgramState field it
 * edits. Each test opens the form in a DialogTestBed and checks what the tree, drive box and label
 * show. It then presses OK, Cancel or the close box and checks which folder fields changed and
 * whether the form is still loaded. storeFolders gives every field its own text, so a write to the
 * wrong member fails the comparison.
 */
#include <gtest/gtest.h>

#include "DialogTestBed.h"
#include "FormNames.h"
#include "GameFolderDialog.h"
#include "QtBodies.h"

namespace {

struct FamilyMember {
    const char* form;
    const char* caption;
    const char* description;
    // Pointer to the ProgramState member that the form shows in lblFile and writes on OK; the
    // bodies use it through .* so one test covers all three forms.
    std::string ProgramState::*field;
};

const FamilyMember kFamily[] = {
    {kFrmQ3dir, "Quake 3 Directory", "Use this browser to find your Quake 3: Arena Map folder.",
     &ProgramState::q3dir},
    {kFrmRTCWdir, "Return to Castle Wolfenstein Directory",
     "Use this browser to find your Return to Castle Wolfenstein Map folder.",
     &ProgramState::rtcwdir},
    {kFrmETdir, "Wolfenstein: Enemy Territory Maps Directory",
     "Use this browser to find your Wolfenstein: Enemy Territory Map folder.",
     &ProgramState::etdir},
};

// Lets gtest print a failing parameter as its form name rather than as the bytes of the struct.
void PrintTo(const FamilyMember& member, std::ostream* out) {
    *out << member.form;
}

class GameFolderDialogTest : public testing::TestWithParam<FamilyMember> {};

// Each instance is named after its form, so form names have to be valid gtest name parts, made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Family, GameFolderDialogTest, testing::ValuesIn(kFamily),
                         [](const auto& info) { return std::string(info.param.form); });

// Every map folder field set to something of its own, so that a dialog that
// writes the wrong one shows.
void storeFolders(ProgramState& state) {
    state.q3dir = "/games/quake3/baseq3/maps";
    state.rtcwdir = "/games/rtcw/main/maps";
    state.etdir = "/games/et/etmain/maps";
}

// The stored paths are not on the disk: the tree falls back to the working folder while the label
// still shows the stored text, and OK without a change leaves all three fields alone and unloads
// the form.
TEST_P(GameFolderDialogTest, AStoredFolderThatIsGoneIsKeptByOkAtOnce) {
    const FamilyMember& member = GetParam();
    DialogTestBed bed;
    storeFolders(bed.state);
    // Copy taken before the dialog opens, so the checks after OK compare against the values as
    // they were stored.
    const ProgramState expected = bed.state;

    auto* dialog = bed.show<GameFolderDialog>(member.form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption(), member.caption);
    EXPECT_EQ(dialog->lblDescription.caption(), member.description);
    EXPECT_EQ(dialog->lblFile.caption(), bed.state.*member.field);
    EXPECT_EQ(dialog->Dir1.path(), WorkingFolder::current());

    dialog->OKButton.click();
    EXPECT_EQ(bed.state.q3dir, expected.q3dir);
    EXPECT_EQ(bed.state.rtcwdir, expected.rtcwdir);
    EXPECT_EQ(bed.state.etdir, expected.etdir);
    EXPECT_FALSE(bed.isLoaded(member.form));
}

TEST_P(GameFolderDialogTest, TheTreeStartsAtTheStoredFolderAndOkKeepsIt) {
    const FamilyMember& member = GetParam();
    // The bed's folder holds maps/ and maps/sub/, so the stored path is a real folder that the
    // tree can open at.
    DialogTestBed bed{"maps/", "maps/sub/"};
    const std::string stored = bed.folder.pathText() + "/maps";
    bed.state.*member.field = stored;

    auto* dialog = bed.show<GameFolderDialog>(member.form);
    EXPECT_EQ(dialog->Dir1.path(), stored);
    EXPECT_EQ(dialog->lblFile.caption(), stored);
    dialog->OKButton.click();
    EXPECT_EQ(bed.state.*member.field, stored);
}

TEST_P(GameFolderDialogTest, CancelAndTheCloseBoxStoreNothing) {
    const FamilyMember& member = GetParam();
    // Both ways out run in turn, each with a fresh bed; the trace names the one that failed.
    for (const bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Cancel");
        DialogTestBed bed{"maps/"};
        storeFolders(bed.state);
        const std::string stored = bed.state.*member.field;

        auto* dialog = bed.show<GameFolderDialog>(member.form);
        // The tree is moved to a real folder first, so a Cancel or close that wrote the tree back
        // would change the field.
        dialog->Dir1.setPath(bed.folder.pathText() + "/maps");
        if (byCloseBox) {
            windowOf(*dialog)->close();
        } else {
            dialog->CancelButton.click();
        }
        EXPECT_EQ(bed.state.*member.field, stored);
        EXPECT_FALSE(bed.isLoaded(member.form));
    }
}

TEST_P(GameFolderDialogTest, OpeningAFolderInTheTreeMovesTheLabelAndOkStoresIt) {
    const FamilyMember& member = GetParam();
    DialogTestBed bed{"baseq3/", "baseq3/maps/"};
    storeFolders(bed.state);
    auto* dialog = bed.show<GameFolderDialog>(member.form);

    // Opens baseq3 and then maps, asserting before each step that the tree lists only that one
    // subfolder, so openInTree is never asked for a name that is not there.
    for (const char* folder : {"baseq3", "maps"}) {
        ASSERT_EQ(dialog->Dir1.subfolders(), std::vector<std::string>{folder});
        openInTree(dialog->Dir1, folder);
    }
    const std::string opened = bed.folder.pathText() + "/baseq3/maps";
    EXPECT_EQ(dialog->lblFile.caption(), opened);

    dialog->OKButton.click();
    EXPECT_EQ(bed.state.*member.field, opened);
}

TEST(GameFolderDialogDriveTest, PickingADriveMovesTheTreeAndTheLabel) {
    DialogTestBed bed;
    auto* dialog = bed.show<GameFolderDialog>(kFrmQ3dir);
    // Only the first game's form is used; the test is skipped when pickTheRootDrive returns false.
    if (!pickTheRootDrive(dialog->Drive1)) GTEST_SKIP() << "this machine has a single drive";

    // The root in the platform's separators, for example "/" on Linux; the drive box, tree and
    // label must all show this same text.
    const std::string root = QDir::toNativeSeparators(QDir::rootPath()).toStdString();
    EXPECT_EQ(dialog->Drive1.drive(), root);
    EXPECT_EQ(dialog->Dir1.path(), root);
    EXPECT_EQ(dialog->lblFile.caption(), root);
}

}  // namespace

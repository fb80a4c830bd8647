#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "DialogTestBed.h"
#include "FormNames.h"
#include "PathRules.h"
#include "frmQ3Map.h"

namespace {

#ifdef _WIN32
constexpr const char* kConverter = "q3map2.exe";
#else
constexpr const char* kConverter = "q3map2";
#endif
constexpr const char* kStoredConverter = "/old/tools/q3map2";
constexpr const char* kStoredFolder = "/old/tools";

// Puts a converter that may be run into the folder.
void addConverter(const FolderWith& folder, const QString& relativeFolder = {}) {
    const QString path = folder.filePath(relativeFolder + QString::fromLatin1(kConverter));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QStringList listed(const FileList& list) {
    QStringList names;
    for (int row = 0; row < list.count(); ++row) names << list.item(row)->text();
    return names;
}

void clickFile(FileList& list, const QString& name) {
    const auto found = list.findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found[0]).center());
}

frmQ3Map* openWithStoredConverter(DialogTestBed& bed) {
    bed.state.q3map = kStoredConverter;
    bed.state.q3mapdir = kStoredFolder;
    return bed.show<frmQ3Map>(kFrmQ3Map);
}

TEST(frmQ3MapTest, ListsTheConverterAndNoOtherFile) {
    DialogTestBed bed{"readme.txt", "maps.bsp", "tools/"};
    addConverter(bed.folder);
    auto* dialog = openWithStoredConverter(bed);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Q3Map2.exe Directory"));
    EXPECT_EQ(dialog->lblFile->caption(), QString::fromLatin1(kStoredConverter));
    EXPECT_EQ(dialog->File1->path().toStdString(), WorkingFolder::current());
    EXPECT_EQ(listed(*dialog->File1), QStringList{kConverter});
}

// What a field holds when the dialog ends.
enum class Holds { Stored, Folder, FolderAndSeparator, FolderAndConverter };

struct EndingCase {
    const char* name;
    bool clickConverter;
    bool pressOk;  // else Cancel
    Holds q3map;
    Holds q3mapdir;
};

const EndingCase kEndings[] = {
    // The click stores the converter at once; Cancel does not take it back.
    {"ClickThenCancel", true, false, Holds::FolderAndConverter, Holds::Stored},
    {"ClickThenOk", true, true, Holds::FolderAndConverter, Holds::Folder},
    // No file selected: the file name is empty, the separator still goes in.
    {"OkAtOnce", false, true, Holds::FolderAndSeparator, Holds::Folder},
    {"CancelAtOnce", false, false, Holds::Stored, Holds::Stored},
};

void PrintTo(const EndingCase& ending, std::ostream* out) {
    *out << ending.name;
}

class frmQ3MapEndingTest : public testing::TestWithParam<EndingCase> {};

INSTANTIATE_TEST_SUITE_P(Endings, frmQ3MapEndingTest, testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

std::string expected(Holds holds, const std::string& stored) {
    const std::string folder = WorkingFolder::current();
    switch (holds) {
        case Holds::Folder:
            return folder;
        case Holds::FolderAndSeparator:
            return folder + kNativeSeparator;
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
        clickFile(*dialog->File1, QString::fromLatin1(kConverter));
        EXPECT_EQ(bed.state.q3map, expected(Holds::FolderAndConverter, kStoredConverter));
        EXPECT_EQ(dialog->lblFile->caption().toStdString(), bed.state.q3map);
        EXPECT_EQ(bed.state.q3mapdir, kStoredFolder) << "only OK stores the folder";
    }
    QTest::mouseClick(ending.pressOk ? dialog->OKButton : dialog->CancelButton, Qt::LeftButton);

    EXPECT_EQ(bed.state.q3map, expected(ending.q3map, kStoredConverter));
    EXPECT_EQ(bed.state.q3mapdir, expected(ending.q3mapdir, kStoredFolder));
    EXPECT_FALSE(bed.isLoaded(kFrmQ3Map));
}

TEST(frmQ3MapTest, TheListFollowsTheTree) {
    DialogTestBed bed{"tools/"};
    addConverter(bed.folder, QStringLiteral("tools/"));
    auto* dialog = openWithStoredConverter(bed);
    EXPECT_EQ(dialog->File1->count(), 0);

    openInTree(*dialog->Dir1, dialog->Dir1->currentItem()->child(0));
    const QString tools = QDir::toNativeSeparators(bed.folder.filePath("tools"));
    EXPECT_EQ(dialog->File1->path(), tools);
    clickFile(*dialog->File1, QString::fromLatin1(kConverter));
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    EXPECT_EQ(bed.state.q3map, joinPath(tools.toStdString(), kConverter, kNativeSeparator));
    EXPECT_EQ(bed.state.q3mapdir, tools.toStdString());
}

TEST(frmQ3MapTest, PickingADriveMovesTheTreeAndTheList) {
    DialogTestBed bed;
    auto* dialog = openWithStoredConverter(bed);
    if (!pickTheRootDrive(*dialog->Drive1)) GTEST_SKIP() << "this machine has a single drive";

    const QString root = QDir::toNativeSeparators(QDir::rootPath());
    EXPECT_EQ(dialog->Dir1->path(), root);
    EXPECT_EQ(dialog->File1->path(), root);
    EXPECT_EQ(dialog->lblFile->caption(), QString::fromLatin1(kStoredConverter))
        << "the label shows the converter, not the folder";
}

}  // namespace

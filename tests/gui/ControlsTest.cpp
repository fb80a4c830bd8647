#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "CheckBox.h"
#include "DriveList.h"
#include "FileList.h"
#include "FolderTree.h"
#include "GuiFakes.h"
#include "Label.h"
#include "MenuItem.h"
#include "OpenFileChooser.h"
#include "Twips.h"

namespace {

QStringList listed(const FileList& list) {
    QStringList names;
    for (int row = 0; row < list.count(); ++row) names << list.item(row)->text();
    return names;
}

TEST(TwipsTest, FifteenTwipsMakeAPixel) {
    EXPECT_EQ(twipsRect(1320, 120, 2895, 1455), QRect(88, 8, 193, 97));
    EXPECT_EQ(twipsSize(5910, 3510), QSize(394, 234));
}

TEST(FileListTest, ListsMatchingFilesInTheOrderAPersonReads) {
    FolderWith maps{"q3dm10.bsp", "q3dm2.bsp",   "Q3DM1.BSP",   "b.bsp",      "A.bsp",
                    "notes.txt",  "map.bsp.txt", "folder.bsp/", ".hidden.bsp"};
    FileList list(QStringLiteral("filFile"), nullptr);
    list.setPattern(QStringLiteral("*.bsp"));
    list.setPath(maps.path());
    EXPECT_EQ(listed(list),
              (QStringList{"A.bsp", "b.bsp", "Q3DM1.BSP", "q3dm2.bsp", "q3dm10.bsp"}));
    EXPECT_EQ(list.fileName(), QString());
}

TEST(FileListTest, SeveralPatternsAndPatternChangesRereadTheFolder) {
    FolderWith folder{"q3map2.exe", "readme.txt", "map.bsp"};
    FileList list(QStringLiteral("File1"), nullptr);
    list.setPath(folder.path());
    list.setPattern(QStringLiteral("*.exe;*.txt"));
    EXPECT_EQ(listed(list), (QStringList{"q3map2.exe", "readme.txt"}));
    list.setPattern(QStringLiteral("*.exe"));
    EXPECT_EQ(listed(list), QStringList{"q3map2.exe"});
}

TEST(FileListTest, SettingPathRereadsTheSameFolder) {
    FolderWith maps{"one.bsp"};
    FileList list(QStringLiteral("filFile"), nullptr);
    list.setPattern(QStringLiteral("*.bsp"));
    list.setPath(maps.path());
    maps.add(QStringLiteral("two.bsp"));
    list.setPath(maps.path());
    EXPECT_EQ(listed(list), (QStringList{"one.bsp", "two.bsp"}));
}

TEST(FileListTest, FoldersThatCannotBeListedGiveAnEmptyList) {
    FolderWith maps{"one.bsp", "unreadable/", "unreadable/two.bsp"};
    QFile::setPermissions(maps.filePath("unreadable"), QFileDevice::Permissions());
    const QString unreadable = ::geteuid() == 0 ? QString() : maps.filePath("unreadable");
    for (const QString& folder : {QString(), maps.filePath("missing"), maps.filePath("one.bsp"),
                                  QStringLiteral("/no/such/folder"), unreadable}) {
        FileList list(QStringLiteral("filFile"), nullptr);
        list.setPattern(QStringLiteral("*.bsp"));
        list.setPath(folder);
        EXPECT_EQ(list.count(), 0) << folder.toStdString();
        EXPECT_EQ(list.fileName(), QString());
    }
    QFile::setPermissions(maps.filePath("unreadable"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FileListTest, PathHasNoTrailingSeparatorExceptAtTheRoot) {
    FolderWith maps;
    FileList list(QStringLiteral("filFile"), nullptr);
    list.setPath(maps.path() + "/");
    EXPECT_EQ(list.path(), maps.path());
    list.setPath(QStringLiteral("/"));
    EXPECT_EQ(list.path(), QStringLiteral("/"));
    list.setPath(QString());
    EXPECT_EQ(list.path(), QString());
}

TEST(FileListTest, ClickingAFileSelectsItAndRaisesClick) {
    FolderWith maps{"a.bsp", "b.bsp"};
    QWidget window;
    auto* list = new FileList(QStringLiteral("filFile"), &window);
    list->setGeometry(0, 0, 200, 100);
    list->setPattern(QStringLiteral("*.bsp"));
    list->setPath(maps.path());
    window.show();
    QSignalSpy clicks(list, &FileList::click);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list->fileName(), QStringLiteral("b.bsp"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(list->fileName(), QStringLiteral("a.bsp"));
}

TEST(FileListTest, ReadsTensOfThousandsOfFilesQuickly) {
    FolderWith maps;
    constexpr int kFiles = 20000;
    const std::string folder = maps.pathText() + "/";
    for (int i = 0; i < kFiles; ++i) {
        ::close(::creat((folder + "map" + std::to_string(i) + ".bsp").c_str(), 0644));
    }
    FileList list(QStringLiteral("filFile"), nullptr);
    list.setPattern(QStringLiteral("*.bsp"));
    QElapsedTimer timer;
    timer.start();
    list.setPath(maps.path());
    EXPECT_EQ(list.count(), kFiles);
    EXPECT_EQ(list.item(kFiles - 1)->text(), QStringLiteral("map19999.bsp"));
    // Generous: the point is that the list never makes the person wait long.
    EXPECT_LT(timer.elapsed(), 3000);
}

TEST(FolderTreeTest, StartsAtTheWorkingFolderAndReportsEveryChange) {
    FolderWith root{"maps/", "maps/q3/", "maps/et/", "notes.txt"};
    FolderTree tree(QStringLiteral("Dir1"), nullptr);
    EXPECT_EQ(tree.path(), QDir::currentPath());
    QSignalSpy changes(&tree, &FolderTree::change);

    tree.setPath(root.filePath("maps") + "/");
    EXPECT_EQ(tree.path(), root.filePath("maps"));
    EXPECT_EQ(changes.count(), 1);
    tree.setPath(root.filePath("maps"));
    EXPECT_EQ(changes.count(), 1) << "the same folder is no change";
    tree.setPath(QStringLiteral("/"));
    EXPECT_EQ(tree.path(), QStringLiteral("/"));
    EXPECT_EQ(changes.count(), 2);
}

TEST(FolderTreeTest, ShowsTheAncestorsThenTheSubfolders) {
    FolderWith root{"maps/", "maps/q3/", "maps/et/", "maps/file.bsp"};
    FolderTree tree(QStringLiteral("Dir1"), nullptr);
    tree.setPath(root.filePath("maps"));
    QTreeWidgetItem* current = tree.currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), QStringLiteral("maps"));
    ASSERT_EQ(current->childCount(), 2);
    EXPECT_EQ(current->child(0)->text(0), QStringLiteral("et"));
    EXPECT_EQ(current->child(1)->text(0), QStringLiteral("q3"));
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("/"));

    QSignalSpy changes(&tree, &FolderTree::change);
    emit tree.itemActivated(current->child(1), 0);
    EXPECT_EQ(tree.path(), root.filePath("maps/q3"));
    EXPECT_EQ(changes.count(), 1);
}

TEST(FolderTreeTest, AMissingFolderShowsNoSubfolders) {
    FolderTree tree(QStringLiteral("Dir1"), nullptr);
    tree.setPath(QStringLiteral("/no/such/folder"));
    EXPECT_EQ(tree.path(), QStringLiteral("/no/such/folder"));
    EXPECT_EQ(tree.currentItem()->childCount(), 0);
}

TEST(DriveListTest, OffersTheRootAndStartsAtTheWorkingFoldersDrive) {
    DriveList drives(QStringLiteral("Drive1"), nullptr);
    EXPECT_TRUE(DriveList::mountedDrives().contains(QStringLiteral("/")));
    EXPECT_FALSE(drives.drive().isEmpty());
    EXPECT_TRUE(QDir::currentPath().startsWith(drives.drive()));
}

TEST(MenuItemTest, ChoosingAnItemLeavesTheCheckMarksToTheProgram) {
    QObject owner;
    MenuItem first(QStringLiteral("itemModeQ3"), QStringLiteral("&Quake 3"), &owner);
    MenuItem second(QStringLiteral("itemModeET"), QStringLiteral("Enemy Territory"), &owner);
    QSignalSpy clicks(&first, &MenuItem::click);

    first.action()->trigger();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(first.checked());

    first.setChecked(true);
    second.setChecked(true);
    EXPECT_TRUE(first.checked()) << "items are not grouped";
    first.action()->trigger();
    EXPECT_TRUE(first.checked());
}

TEST(CheckBoxTest, ValueIsOneWhenTickedAndZeroWhenNot) {
    CheckBox box(QStringLiteral("Check1"), QStringLiteral("Pause after Decompile"), nullptr);
    EXPECT_EQ(box.value(), 0);
    box.setValue(1);
    EXPECT_EQ(box.value(), 1);
    box.click();
    EXPECT_EQ(box.value(), 0);
}

TEST(LabelTest, ACaptionTooWideForItsFrameIsDrawnSmallerNotCut) {
    QWidget window;
    Label label(QStringLiteral("Label1"), QStringLiteral("Current File:"), &window);
    label.setFont(QFont(label.font().family(), 30));
    label.setGeometry(twipsRect(1080, 2760, 855, 255));
    const Label::Fit fit = label.captionFit();
    EXPECT_LT(fit.font.pointSizeF(), 30);
    EXPECT_LE(QFontMetrics(fit.font).horizontalAdvance(label.caption()), label.width());

    label.setFont(QFont(label.font().family(), 8));
    label.setGeometry(0, 0, 400, 40);
    EXPECT_EQ(label.captionFit().font.pointSizeF(), 8) << "a caption that fits keeps its size";
}

TEST(OpenFileChooserTest, KeepsTheLastChoiceUntilTheNextAndIgnoresCancel) {
    ScriptedPrompt person;
    OpenFileChooser chooser(QStringLiteral("CommonDialog1"), nullptr);
    chooser.setDefaultExt(QStringLiteral("BSP"));
    chooser.setDialogTitle(QStringLiteral("Browse for BSP files"));
    chooser.setFilter(QStringLiteral("BSP file (*.bsp)|*.bsp"));

    person.answers = {std::nullopt, QStringLiteral("/maps/q3dm17.bsp"), std::nullopt};
    chooser.showOpen(nullptr);
    EXPECT_EQ(chooser.fileName(), QString());
    EXPECT_EQ(chooser.fileTitle(), QString());
    chooser.showOpen(nullptr);
    chooser.showOpen(nullptr);
    EXPECT_EQ(chooser.fileName(), QStringLiteral("/maps/q3dm17.bsp"));
    EXPECT_EQ(chooser.fileTitle(), QStringLiteral("q3dm17.bsp"));

    ASSERT_EQ(person.requests.size(), 3u);
    EXPECT_EQ(person.requests[0].title, QStringLiteral("Browse for BSP files"));
    EXPECT_EQ(person.requests[0].nameFilter, QStringLiteral("BSP file (*.bsp)"));
    EXPECT_EQ(person.requests[0].defaultSuffix, QStringLiteral("BSP"));
}

TEST(OpenFileChooserTest, FilterPairsBecomeQtNameFilters) {
    EXPECT_EQ(OpenFileChooser::qtNameFilter(QStringLiteral("BSP file (*.bsp)|*.bsp")),
              QStringLiteral("BSP file (*.bsp)"));
    EXPECT_EQ(OpenFileChooser::qtNameFilter(QStringLiteral("Programs|*.exe;*.com|All|*.*")),
              QStringLiteral("Programs (*.exe *.com);;All (*.*)"));
}

}  // namespace

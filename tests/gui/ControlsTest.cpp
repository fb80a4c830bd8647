/*
 * Exercises the program's own controls, which wrap Qt widgets and are placed and sized in twips.
 * The tests use the calls the rest of the program makes and, where needed, the Qt widget beneath,
 * reached through widgetOf. Each test builds a Host form holding one control of each kind, often
 * over a temporary folder made with FolderWith. The form is shown only when a step needs real
 * painting, layout or input events. Prompts that would ask a person are replaced by ScriptedPrompt
 * and FixedChoice, which answer from a script and record what was asked.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <thread>

#include "Application.h"
#include "CaptionFit.h"
#include "CheckBox.h"
#include "DialogTestBed.h"
#include "DriveList.h"
#include "FileList.h"
#include "FilePattern.h"
#include "FolderPath.h"
#include "FolderTree.h"
#include "FolderWith.h"
#include "Form.h"
#include "GuiFakes.h"
#include "Label.h"
#include "LabelWidget.h"
#include "ListChooser.h"
#include "Menu.h"
#include "MenuItem.h"
#include "OpenFileChooser.h"
#include "ProgramStyle.h"
#include "QtBodies.h"
#include "QtNameFilter.h"
#include "ResultsList.h"

namespace {

using Names = std::vector<std::string>;

// One of each control on a form of its own.
struct Host : Form {
    FileList list{*this, "filFile"};
    FolderTree tree{*this, "Dir1"};
    DriveList drives{*this, "Drive1"};
    CheckBox box{*this, "Check1", "Pause after Decompile"};
    Label label{*this, "Label1", "Current File:"};
    ResultsList results{*this, "lstResults"};
    // The two items hang on the menu rather than on the form; the menu-item test uses both to show
    // that checking one leaves the other alone.
    Menu menu{*this, "mnuGame", "&Game Mode"};
    MenuItem first{menu, "itemModeQ3", "&Quake 3"};
    MenuItem second{menu, "itemModeET", "Enemy Territory"};
};

TEST(FilePatternTest, MatchesWildcardsWhateverTheCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Patterns match whole names without regard to case; a semicolon separates alternatives, and
    // blanks around them are dropped. "*" matches an empty run, so "*.bsp" takes ".bsp", while
    // "*.*" needs a dot and an empty pattern matches nothing.
    for (const Case& c : {
             Case{"*.bsp", "Q3DM1.BSP", true},
             Case{"*.bsp", "map.bsp.txt", false},
             Case{"*.bsp;*.pk3", "pak0.PK3", true},
             Case{" *.bsp ; *.pk3 ", "x.pk3", true},
             Case{"*.b?p", "x.bap", true},
             Case{"q3*", "q3map2", true},
             Case{"*", "anything", true},
             Case{"*.*", "noextension", false},
             Case{"", "x.bsp", false},
             // the usual "*.ending", tested as an ending
             Case{"*.BSP", "x.bsp", true},
             Case{"*.bsp", ".bsp", true},
             Case{"*.bsp", "bsp", false},
             Case{"*.bsp", "x.bsq", false},
             Case{"*bsp*", "a.bsp.txt", true},
         }) {
        EXPECT_EQ(FilePattern(c.pattern).matches(c.name), c.matches) << c.pattern << " " << c.name;
    }
}

TEST(FolderPathTest, CleansAsTheTreeAndTheListReportFolders) {
    // A trailing slash is dropped except on the root itself, "." and ".." are resolved, and a
    // relative path is placed under workingFolder. Empty text stays empty rather than becoming the
    // working folder.
    EXPECT_EQ(cleanFolderPath(""), "");
    EXPECT_EQ(cleanFolderPath("/"), "/");
    EXPECT_EQ(cleanFolderPath("/maps/"), "/maps");
    EXPECT_EQ(cleanFolderPath("/maps/./q3/../et"), "/maps/et");
    EXPECT_EQ(cleanFolderPath("relative"), workingFolder() + "/relative");
}

TEST(CaptionFitTest, KeepsTheSizeWhenItFitsElseBreaksThenShrinks) {
    // The callback answers whether a size and wrapping fit. A size that fits keeps word wrapping,
    // and the second case shows that breaking anywhere is tried before shrinking.
    EXPECT_EQ(fitCaption(8.25, [](double, CaptionWrap) { return true; }),
              (CaptionFitting{8.25, CaptionWrap::AtWords}));
    EXPECT_EQ(
        fitCaption(8.25,
                   [](double, CaptionWrap wrap) { return wrap == CaptionWrap::AtWordsOrAnywhere; }),
        (CaptionFitting{8.25, CaptionWrap::AtWordsOrAnywhere}));
    // Starting at 8 with only 7 or less fitting, the first fit is 7 with word wrapping, so each
    // smaller size again tries word wrapping first.
    EXPECT_EQ(fitCaption(8, [](double points, CaptionWrap) { return points <= 7; }),
              (CaptionFitting{7, CaptionWrap::AtWords}));
    // When nothing fits, the result stops at kSmallestCaptionPoints with the loosest wrapping
    // instead of shrinking further.
    EXPECT_EQ(fitCaption(8, [](double, CaptionWrap) { return false; }),
              (CaptionFitting{kSmallestCaptionPoints, CaptionWrap::AtWordsOrAnywhere}));
}

TEST(FileListTest, ListsMatchingFilesInTheOrderAPersonReads) {
    FolderWith maps{"q3dm10.bsp", "q3dm2.bsp",   "Q3DM1.BSP",   "b.bsp",      "A.bsp",
                    "notes.txt",  "map.bsp.txt", "folder.bsp/", ".hidden.bsp"};
    Host host;
    host.list.setPattern("*.bsp");
    host.list.setPath(maps.pathText());
    // Only matching plain files are listed. notes.txt, map.bsp.txt, the folder named folder.bsp
    // and the hidden .hidden.bsp are left out, and the order is natural rather than by bytes.
    EXPECT_EQ(listed(host.list), (Names{"A.bsp", "b.bsp", "Q3DM1.BSP", "q3dm2.bsp", "q3dm10.bsp"}));
    // Reading a folder selects nothing.
    EXPECT_EQ(host.list.fileName(), "");

    maps.add("q3dm3.bsp");
    host.list.setPattern("*.bsp;*.txt");
    // After q3dm3.bsp is added, the 8 are the six .bsp files plus notes.txt and map.bsp.txt. The
    // count only rises because changing the pattern reads the folder again.
    EXPECT_EQ(host.list.fileCount(), 8u) << "a new pattern reads the folder again";
}

TEST(FileListTest, NotesTheFilesOfASecondPatternInTheSameReading) {
    FolderWith maps{"a.bsp", "pak0.pk3", "PAK1.PK3", ".hidden.pk3", "folder.pk3/", "notes.txt"};
    Host host;
    host.list.setPattern("*.bsp");
    host.list.setPath(maps.pathText());
    EXPECT_TRUE(host.list.notedFileNames().empty()) << "nothing noted unless asked";

    host.list.setNotedPattern("*.pk3");
    EXPECT_EQ(listed(host.list), Names{"a.bsp"}) << "noted files are not listed";
    Names noted = host.list.notedFileNames();
    std::sort(noted.begin(), noted.end());
    // Unlike listed files, the noted ones include the hidden .hidden.pk3, though still no folder.
    // Their order is not fixed, hence the sort before comparing.
    EXPECT_EQ(noted, (Names{".hidden.pk3", "PAK1.PK3", "pak0.pk3"}));

    host.list.setPath(maps.pathText() + "/missing");
    // A path that does not exist still counts as a new reading and clears what the last reading
    // noted.
    EXPECT_TRUE(host.list.notedFileNames().empty()) << "each reading notes afresh";
}

TEST(FileListTest, FoldersThatCannotBeListedGiveAnEmptyList) {
    FolderWith maps{"one.bsp", "unreadable/", "unreadable/two.bsp"};
    QFile::setPermissions(QString::fromStdString(maps.filePath("unreadable")),
                          QFileDevice::Permissions());
    // Running as root ignores the removed rights, so there the unreadable case becomes an empty
    // path, which must also give an empty list.
    const std::string unreadable = ::geteuid() == 0 ? "" : maps.pathText() + "/unreadable";
    for (const std::string& folder :
         {std::string(), maps.pathText() + "/missing", maps.pathText() + "/one.bsp",
          std::string("/no/such/folder"), unreadable}) {
        Host host;
        host.list.setPattern("*.bsp");
        host.list.setPath(folder);
        // Empty text, a missing folder, a file in place of a folder and an unreadable folder all
        // leave the list empty with no file selected.
        EXPECT_EQ(host.list.entryCount(), 0u) << folder;
        EXPECT_EQ(host.list.fileName(), "");
    }
    // The rights are given back even after a failed check, since EXPECT_EQ records a failure
    // without leaving the test.
    QFile::setPermissions(QString::fromStdString(maps.filePath("unreadable")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FileListTest, AClickOrAKeySelectsOneFileAndRaisesClick) {
    FolderWith maps{"a.bsp", "b.bsp"};
    Host host;
    // The list is placed large enough, in twips, for both rows to be visible, because the click
    // below aims at the second row's rectangle on screen.
    host.list.place(0, 0, 3000, 1500);
    host.list.setPattern("*.bsp");
    host.list.setPath(maps.pathText() + "/");
    // A trailing slash on the path is reported without it.
    EXPECT_EQ(host.list.path(), maps.pathText());
    host.show();
    int clicks = 0;
    host.list.onClick = [&] { ++clicks; };
    auto* widget = static_cast<QListWidget*>(widgetOf(host.list));
    // A real mouse click needs the shown form; it selects row 1 and raises onClick once.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                      widget->visualItemRect(widget->item(1)).center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(host.list.fileName(), "b.bsp");
    // Moving the selection with a key raises onClick too, not only a mouse click.
    QTest::keyClick(widget, Qt::Key_Up);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(host.list.fileName(), "a.bsp");
}

TEST(FileListTest, SeveralSelectionsAndExtraEntriesAfterTheFiles) {
    FolderWith maps{"a.bsp", "b.bsp", "pak1.pk3"};
    Host host;
    host.list.setPattern("*.bsp");
    host.list.setPath(maps.pathText());
    // Extra entries are shown after the files but are not counted by fileCount.
    host.list.setExtraEntries({"oa_dm4.bsp  (pak1.pk3)"});
    EXPECT_EQ(listed(host.list), (Names{"a.bsp", "b.bsp", "oa_dm4.bsp  (pak1.pk3)"}));
    EXPECT_EQ(host.list.fileCount(), 2u);

    // Asking for two entries in single-selection mode leaves only the last one asked for, index 2.
    host.list.select({0, 2});
    EXPECT_EQ(host.list.selectedEntries(), std::vector<std::size_t>{2}) << "one at a time";
    EXPECT_EQ(host.list.fileName(), "") << "an extra entry is no file";

    host.list.setMultiSelect(true);
    host.list.select({0, 2});
    EXPECT_EQ(host.list.selectedEntries(), (std::vector<std::size_t>{0, 2}));
    // selectedFileNames skips the selected extra entry.
    EXPECT_EQ(host.list.selectedFileNames(), Names{"a.bsp"});
    host.list.clickEntry(1);
    EXPECT_EQ(host.list.selectedEntries(), std::vector<std::size_t>{1}) << "a plain click";

    host.show();
    // Ctrl+A reaches the widget only once the form is shown, and it selects files and extra
    // entries alike, three in all.
    QTest::keyClick(widgetOf(host.list), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(host.list.selectedEntries().size(), 3u);

    host.list.setPath(maps.pathText());
    EXPECT_EQ(host.list.entryCount(), 2u) << "a new reading drops the extra entries";
}

TEST(FolderTreeTest, StartsAtTheWorkingFolderShowsItsSubfoldersAndReportsEveryChange) {
    FolderWith root{"maps/", "maps/q3/", "maps/et/", "maps/file.bsp"};
    Host host;
    // Before any setPath, the tree already stands on the working folder.
    EXPECT_EQ(host.tree.path(), workingFolder());
    int changes = 0;
    host.tree.onChange = [&] { ++changes; };

    host.tree.setPath(root.pathText() + "/maps/");
    EXPECT_EQ(host.tree.path(), root.pathText() + "/maps");
    // Subfolders are named in sorted order, and the file beside them is left out.
    EXPECT_EQ(host.tree.subfolders(), (Names{"et", "q3"}));
    EXPECT_EQ(changes, 1);
    host.tree.setPath(root.pathText() + "/maps");
    EXPECT_EQ(changes, 1) << "the same folder is no change";

    auto* widget = static_cast<QTreeWidget*>(widgetOf(host.tree));
    EXPECT_EQ(widget->topLevelItem(0)->text(0), QStringLiteral("/"));
    // Emitting itemActivated acts as a person activating a node; child 1 is q3 because et sorts
    // first.
    emit widget->itemActivated(widget->currentItem()->child(1), 0);
    EXPECT_EQ(host.tree.path(), root.pathText() + "/maps/q3");
    EXPECT_EQ(changes, 2);

    // A folder that does not exist is still taken as the path, with no subfolders to show.
    host.tree.setPath("/no/such/folder");
    EXPECT_EQ(host.tree.path(), "/no/such/folder");
    EXPECT_TRUE(host.tree.subfolders().empty());
}

TEST(FormTest, TheClientSizeReadsBackInTheTwipsItWasSetIn) {
    // 1000 twips is no whole number of pixels
    for (const TwipsSize size : {TwipsSize{5910, 3510}, TwipsSize{1000, 1001}}) {
        Host host;
        host.setClientSize(size.width, size.height);
        // The form keeps the twips it was given rather than converting back from whole pixels, so
        // both sizes read back exactly.
        EXPECT_EQ(host.clientSize(), size);
    }
}

TEST(FormTest, WorkAfterTheFirstPaintWaitsForItAndLaterWorkForTheNextTurn) {
    Host host;
    std::vector<std::string> ran;
    host.afterFirstPaint([&] { ran.push_back("first"); });
    // Processing events on a hidden form must not run the queued work.
    Application::processEvents();
    EXPECT_TRUE(ran.empty()) << "a form never shown is never painted";

    host.show();
    // qWaitFor spins the event loop until the first paint has run the work or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ran.empty(); }));
    EXPECT_EQ(ran, Names{"first"});
    // After the first paint, new work is queued for a later turn of the event loop instead of
    // running at once.
    host.afterFirstPaint([&] { ran.push_back("later"); });
    EXPECT_EQ(ran, Names{"first"}) << "never inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (Names{"first", "later"}));
}

TEST(DriveListTest, OffersTheRootAndStartsAtTheWorkingFoldersDrive) {
    Host host;
    const Names drives = host.drives.drives();
    // The root must be among the drives, and the current drive must be a prefix of workingFolder.
    EXPECT_NE(std::find(drives.begin(), drives.end(), "/"), drives.end());
    EXPECT_EQ(workingFolder().rfind(host.drives.drive(), 0), 0u);
}

TEST(MenuItemTest, ChoosingAnItemLeavesTheCheckMarksToTheProgram) {
    Host host;
    int clicks = 0;
    host.first.onClick = [&] { ++clicks; };
    host.first.setChecked(false);
    // A click runs onClick but leaves the check mark as it was.
    host.first.click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(host.first.checked());

    host.first.setChecked(true);
    // Checking the second item leaves the first checked, so checking one item does not clear
    // another.
    host.second.setChecked(true);
    EXPECT_TRUE(host.first.checked()) << "items are not grouped";
    host.first.click();
    EXPECT_TRUE(host.first.checked());

    host.first.setEnabled(false);
    host.first.click();
    EXPECT_EQ(clicks, 2) << "a disabled item raises no click";
}

TEST(CheckBoxTest, ValueIsOneWhenTickedAndZeroWhenNot) {
    Host host;
    EXPECT_EQ(host.box.value(), 0);
    host.box.setValue(1);
    EXPECT_EQ(host.box.value(), 1);
    // A click toggles the box, so from 1 it goes back to 0.
    host.box.click();
    EXPECT_EQ(host.box.value(), 0);
}

TEST(LabelTest, ACaptionTooWideForItsFrameIsDrawnSmallerNotCut) {
    Host host;
    auto* widget = static_cast<LabelWidget*>(widgetOf(host.label));
    widget->setFont(QFont(widget->font().family(), 30));
    // place takes twips. With a 30-point font the caption cannot fit this frame, so the fitted
    // size must be smaller and the text at that size no wider than the widget.
    host.label.place(1080, 2760, 855, 255);
    const CaptionFitting fit = widget->captionFit();
    EXPECT_LT(fit.points, 30);
    QFont fitted = widget->font();
    fitted.setPointSizeF(fit.points);
    EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(widget->text()), widget->width());

    widget->setFont(QFont(widget->font().family(), 8));
    // setGeometry works in pixels on the widget itself; 400 by 40 gives an 8-point caption room to
    // keep its size.
    widget->setGeometry(0, 0, 400, 40);
    EXPECT_EQ(widget->captionFit().points, 8) << "a caption that fits keeps its size";
}

TEST(LabelTest, KeepsTheFormsFontAndCutsALongPathInTheMiddleWhenAskedTo) {
    Host host;
    auto* widget = static_cast<LabelWidget*>(widgetOf(host.label));
    const QFont designFont = widget->font();
    const std::string path = "/home/mapper/Games/Quake III Arena/baseq3/" + std::string(150, 'x') +
                             "/maps/czest2ctf.bsp";
    host.label.setCaption(path);
    host.label.place(2040, 2760, 3495, 495);
    EXPECT_EQ(host.label.shownCaption(), path) << "wrapped, not cut, unless asked";

    host.label.setElidedInMiddle(true);
    // Cut in the middle, the caption keeps its start and the file name at its end, and fits the
    // frame's contents width without any change to the font.
    const std::string shown = host.label.shownCaption();
    EXPECT_EQ(shown.rfind("/home/mapper/", 0), 0u) << shown;
    EXPECT_TRUE(shown.ends_with("\xE2\x80\xA6/czest2ctf.bsp")) << shown;
    EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(shown)),
              widget->contentsRect().width());
    EXPECT_EQ(widget->font(), designFont) << "the font keeps its size";

    host.label.place(2040, 2760, 9000, 495);
    // Widening the frame recomputes the cut, so more of the path is shown.
    EXPECT_GT(host.label.shownCaption().size(), shown.size()) << "a wider frame shows more";
    host.label.setCaption("(No File Selected)");
    // A caption that fits is shown whole even with middle cutting turned on.
    EXPECT_EQ(host.label.shownCaption(), "(No File Selected)");
}

TEST(ResultsListTest, RowsAreAddedUpdatedClearedAndDoubleClicked) {
    Host host;
    // Each column is given as a heading and a width.
    host.results.setColumns({{"Status", 900}, {"Map", 1800}, {"Detail", 2400}});
    EXPECT_EQ(host.results.addRow({"running", "q3dm17.bsp"}), 0u);
    // addRow returns the new row's index, and cells beyond the three columns are dropped.
    EXPECT_EQ(host.results.addRow({"done", "oasis.bsp", "copied back", "ignored"}), 1u);
    host.results.setRow(0, {"failed", "q3dm17.bsp", "converter ended with 1"});
    EXPECT_EQ(host.results.row(0), (Names{"failed", "q3dm17.bsp", "converter ended with 1"}));
    EXPECT_EQ(host.results.row(1), (Names{"done", "oasis.bsp", "copied back"}));

    std::vector<std::size_t> doubleClicked;
    host.results.onDoubleClick = [&](std::size_t row) { doubleClicked.push_back(row); };
    // A double click on row 5, which does not exist, is ignored, while one on row 1 is reported
    // and also selects that row.
    host.results.doubleClickRow(1);
    host.results.doubleClickRow(5);
    EXPECT_EQ(doubleClicked, std::vector<std::size_t>{1});
    EXPECT_EQ(host.results.selectedRow(), 1u);
    host.results.clear();
    EXPECT_EQ(host.results.rowCount(), 0u);
}

TEST(ResultsListTest, ColumnsTakeTheirContentsWidthAndScrollAColumnAtATime) {
    Host host;
    host.setClientSize(5910, 2400);
    // The list is placed at 5670 twips, narrower than the 8535 its columns add up to, so there is
    // something to scroll.
    host.results.place(120, 120, 5670, 1950);
    host.results.setColumns({{"State", 1035}, {"Map", 1500}, {"Result", 6000}});
    const std::string result = "6 brushes, 0 patches, 2 entities in " + std::string(120, 'x');
    host.results.addRow({"written", "czest2ctf.bsp", result});
    host.show();
    // Column widths are measured on the shown widget, so the test waits for the window to be
    // exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windowOf(host)));

    host.results.fitColumnsToContents();
    const std::vector<int> widths = host.results.columnWidthsTwips();
    ASSERT_EQ(widths.size(), 3u);
    const QFontMetrics metrics(widgetOf(host.results)->font());
    // Twips are compared with pixel widths times 15, the twips per pixel this test assumes; each
    // column must grow wider than its longest text.
    EXPECT_GT(widths[2], metrics.horizontalAdvance(QString::fromStdString(result)) * 15);
    EXPECT_GT(widths[0], metrics.horizontalAdvance("written") * 15);
    // The tooltip pairs each heading with its cell, one per line, and a row that does not exist
    // gives empty text.
    EXPECT_EQ(host.results.rowToolTip(0), "State: written\nMap: czest2ctf.bsp\nResult: " + result);
    EXPECT_EQ(host.results.rowToolTip(3), "");

    // Pending layout events are handled first so the scroll positions below reflect the fitted
    // widths.
    QApplication::processEvents();
    host.results.scrollColumns(1);
    EXPECT_EQ(host.results.scrolledTwips(), widths[0]) << "one step is one column";
    host.results.scrollColumns(1);
    EXPECT_EQ(host.results.scrolledTwips(), widths[0] + widths[1]);
    // Scrolling back two steps returns to the start.
    host.results.scrollColumns(-2);
    EXPECT_EQ(host.results.scrolledTwips(), 0);
}

// The results header is measured in the font its headings are drawn in (Qt
// measures them bold), and behaves otherwise as the header Qt gives a tree.
TEST(ResultsListTest, HeaderIsSizedByItsOwnFontAndFitsHeadingsAsQtsOwn) {
    Host host;
    host.results.setColumns({{"State", 1035}, {"Map", 1500}, {"Result", 6000}});
    QTreeWidget stock(clientOf(host));
    stock.setHeaderLabels({"State", "Map", "Result"});
    // A stock QTreeWidget on the same form is the measure for every header property compared
    // below.
    const QHeaderView& theirs = *stock.header();
    const QHeaderView& ours = *static_cast<QTreeWidget*>(widgetOf(host.results))->header();
    ASSERT_EQ(ours.font(), theirs.font());

    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(ours.sectionSizeHint(column), theirs.sectionSizeHint(column)) << column;
    QFont bold = ours.font();
    bold.setBold(true);
    // When the bold font is taller than the header's own font, sizing by the own font gives a
    // lower header than the stock one; otherwise the heights match.
    if (QFontMetrics(bold).height() == ours.fontMetrics().height())
        EXPECT_EQ(ours.sizeHint().height(), theirs.sizeHint().height());
    else
        EXPECT_LT(ours.sizeHint().height(), theirs.sizeHint().height());
    EXPECT_EQ(ours.stretchLastSection(), theirs.stretchLastSection());
    EXPECT_EQ(ours.sectionsMovable(), theirs.sectionsMovable());
    EXPECT_EQ(ours.sectionsClickable(), theirs.sectionsClickable());
    EXPECT_EQ(ours.defaultAlignment(), theirs.defaultAlignment());
}

// The application's style reads the menu bar's extension icon itself; it
// must be the picture the style it stands for gives.
TEST(ProgramStyleTest, ExtensionIconIsTheStylesOwn) {
    ProgramStyle style;
    // Both layout directions are compared, pixel by pixel, at every size the base style offers for
    // the icon.
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        const QIcon ours =
            style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, nullptr);
        const QIcon theirs = style.baseStyle()->standardIcon(
            QStyle::SP_ToolBarHorizontalExtensionButton, &option, nullptr);
        ASSERT_EQ(ours.availableSizes(), theirs.availableSizes());
        for (const QSize& size : theirs.availableSizes())
            EXPECT_EQ(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage()) << size.width();
    }
}

TEST(OpenFileChooserTest, KeepsTheLastChoiceUntilTheNextAndIgnoresCancel) {
    ScriptedPrompt person;
    OpenFileChooser chooser("CommonDialog1");
    chooser.setDefaultExt("BSP");
    chooser.setDialogTitle("Browse for BSP files");
    chooser.setFilter("BSP file (*.bsp)|*.bsp");

    // The scripted person cancels, then picks a file, then cancels again; a cancel leaves the
    // earlier result in place, which is empty at first.
    person.answers = {std::nullopt, std::string("/maps/q3dm17.bsp"), std::nullopt};
    chooser.showOpen(nullptr);
    EXPECT_EQ(chooser.fileName(), "");
    EXPECT_EQ(chooser.fileTitle(), "");
    chooser.showOpen(nullptr);
    chooser.showOpen(nullptr);
    EXPECT_EQ(chooser.fileName(), "/maps/q3dm17.bsp");
    // fileTitle is the last part of the chosen path.
    EXPECT_EQ(chooser.fileTitle(), "q3dm17.bsp");
    ASSERT_EQ(person.requests.size(), 3u);
    // Every showOpen reaches the prompt, each time with the title set on the chooser.
    EXPECT_EQ(person.requests[0].title, "Browse for BSP files");
}

TEST(OpenFileChooserTest, FilterPairsBecomeQtNameFilters) {
    // A filter is made of label and pattern pairs split by bars. The pattern is added in
    // parentheses, with semicolons turned into blanks, unless the label already shows it, and the
    // pairs are joined with ";;".
    EXPECT_EQ(qtNameFilter(QStringLiteral("BSP file (*.bsp)|*.bsp")),
              QStringLiteral("BSP file (*.bsp)"));
    EXPECT_EQ(qtNameFilter(QStringLiteral("Programs|*.exe;*.com|All|*.*")),
              QStringLiteral("Programs (*.exe *.com);;All (*.*)"));
}

// Answers every list chooser with the same choice, recording the requests.
struct FixedChoice : ListChoicePrompt {
    // Constructing one installs it as the prompt chooseFromList consults, and destroying it
    // removes it again, so each loop pass gets its own answer.
    explicit FixedChoice(std::optional<std::size_t> answer) : answer(answer) {
        setListChoicePrompt(this);
    }
    ~FixedChoice() override { setListChoicePrompt(nullptr); }
    std::optional<std::size_t> askChoice(Form*, const ListChoiceRequest& request) override {
        asked.push_back(request.title);
        return answer;
    }
    std::optional<std::size_t> answer;
    Names asked;
};

TEST(ListChooserTest, ReturnsTheChosenEntryAndNothingForCancelOrAnEmptyList) {
    const ListChoiceRequest request{"Maps in pak1.pk3", "Pick a map:", {"oa_dm4", "oa_dm5"}};
    struct Case {
        std::optional<std::size_t> answer;
        std::optional<std::size_t> chosen;
    };
    // An answer of 7 lies outside the two entries, so it is treated like a cancel.
    for (const Case& c : {Case{1, 1}, Case{std::nullopt, std::nullopt}, Case{7, std::nullopt}}) {
        FixedChoice person(c.answer);
        EXPECT_EQ(chooseFromList(nullptr, request), c.chosen);
    }
    FixedChoice person(0);
    // The fixed answer 0 would suit any non-empty list, so a result of nothing here shows that an
    // empty list is refused before anyone is asked.
    EXPECT_EQ(chooseFromList(nullptr, {"Empty", "Pick a map:", {}}), std::nullopt);
    EXPECT_TRUE(person.asked.empty()) << "nothing to ask about";
}

TEST(PostToUiThreadTest, WorkFromAnotherThreadRunsOnTheUiThreadInOrder) {
    std::vector<int> ran;
    const std::thread::id uiThread = std::this_thread::get_id();
    bool onUiThread = true;
    // The worker only queues work. Nothing runs until the UI thread processes events after the
    // join, so ran and onUiThread are only touched there.
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            postToUiThread([&, i] {
                onUiThread = onUiThread && std::this_thread::get_id() == uiThread;
                ran.push_back(i);
            });
        }
    });
    worker.join();
    Application::processEvents();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onUiThread);
}

}  // namespace

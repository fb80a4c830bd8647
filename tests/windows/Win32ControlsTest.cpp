/*
 * Exercises the Win32 controls on a test form: file, folder and drive lists, labels, an image, a
 * results list, tool tips, and work posted to the UI thread. Most tests drive the real window by
 * sending mouse, key or list messages synchronously. They then compare the control's own accessors
 * with what the underlying list box, tree view, combo box or list view reports. Helpers at the top
 * read rows back from a list box and click a row near its top-left corner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "Application.h"
#include "CheckBox.h"
#include "DriveList.h"
#include "FileList.h"
#include "FolderPath.h"
#include "FolderTree.h"
#include "Image.h"
#include "Label.h"
#include "ResultsList.h"
#include "Win32TestBed.h"
#include "Win32Toolkit.h"

namespace {

// Returns the entries as the FileList reports them, with any extra entries after the files.
std::vector<std::string> listed(const FileList& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.entryCount(); ++i) names.push_back(list.entry(i));
    return names;
}

// What the list box itself shows, row by row.
std::vector<std::wstring> shown(HWND list) {
    // Reads each row's length, sizes the string to exactly that, and lets LB_GETTEXT fill it, so
    // no row carries a trailing terminator.
    std::vector<std::wstring> rows;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring row(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
        rows.push_back(row);
    }
    return rows;
}

// Presses and releases two pixels inside the row's top-left corner, as a plain click with no
// modifier keys.
void clickRow(HWND list, int row) {
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM(item.left + 2, item.top + 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
}

// The expected order ignores case and compares digit runs as numbers, so q3dm2 comes before
// q3dm10. The hidden b.bsp, the folder folder.bsp and map.bsp.txt are all left out, and the
// non-ASCII name comes back as UTF-8.
TEST(Win32FileList, ListsMatchingFilesAsAPersonReadsThem) {
    FolderWith maps{"q3dm10.bsp", "q3dm2.bsp",   "Q3DM1.BSP",   "b.bsp",       "A.bsp",
                    "notes.txt",  "map.bsp.txt", "folder.bsp/", "kärtchen.bsp"};
    SetFileAttributesW((maps.fsPath() / "b.bsp").c_str(), FILE_ATTRIBUTE_HIDDEN);
    TestForm form;
    FileList list(form, "filFile");
    list.setPattern("*.bsp");
    list.setPath(maps.path());
    EXPECT_EQ(listed(list), (std::vector<std::string>{"A.bsp", "kärtchen.bsp", "Q3DM1.BSP",
                                                      "q3dm2.bsp", "q3dm10.bsp"}));
    EXPECT_EQ(shown(windowOf(list))[1], L"kärtchen.bsp");
    // No row is selected yet, so there is no file name.
    EXPECT_EQ(list.fileName(), "");
    EXPECT_EQ(list.path(), maps.path());
}

// Noted files come from a second pattern in the same folder reading. Unlike listed files, hidden
// ones are noted, but folders still are not.
TEST(Win32FileList, NotesTheFilesOfASecondPatternInTheSameReading) {
    FolderWith maps{"a.bsp", "pak0.pk3", "PAK1.PK3", "hidden.pk3", "folder.pk3/", "notes.txt"};
    SetFileAttributesW((maps.fsPath() / "hidden.pk3").c_str(), FILE_ATTRIBUTE_HIDDEN);
    TestForm form;
    FileList list(form, "filFile");
    list.setPattern("*.bsp");
    list.setNotedPattern("*.pk3");
    list.setPath(maps.path());
    EXPECT_EQ(listed(list), std::vector<std::string>{"a.bsp"}) << "noted files are not listed";
    std::vector<std::string> noted = list.notedFileNames();
    // Sorted here because the test does not fix the order of noted names.
    std::sort(noted.begin(), noted.end());
    EXPECT_EQ(noted, (std::vector<std::string>{"PAK1.PK3", "hidden.pk3", "pak0.pk3"}));

    // Reading a missing folder must clear the earlier notes.
    list.setPath(maps.path() + "\\missing");
    EXPECT_TRUE(list.notedFileNames().empty()) << "each reading notes afresh";
}

TEST(Win32FileList, PatternsExecutablesAndFoldersThatAreNotThere) {
    FolderWith folder{"q3map2.exe", "readme.txt", "map.bsp", "run.BAT"};
    TestForm form;
    FileList list(form, "File1");
    list.setPath(folder.path());
    struct Case {
        const char* pattern;
        bool executablesOnly;
        std::vector<std::string> expected;
    };
    // A pattern may join several masks with ";". executablesOnly keeps .exe and .BAT alike,
    // whatever their case. An empty pattern lists nothing.
    const Case cases[] = {
        {"*.*", false, {"map.bsp", "q3map2.exe", "readme.txt", "run.BAT"}},
        {"*.exe;*.txt", false, {"q3map2.exe", "readme.txt"}},
        {"*.*", true, {"q3map2.exe", "run.BAT"}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // The flag is set before the pattern so that each case's listing reflects both.
        list.setExecutablesOnly(c.executablesOnly);
        list.setPattern(c.pattern);
        EXPECT_EQ(listed(list), c.expected) << c.pattern;
    }
    // An empty path, a missing subfolder and a Q: drive each give an empty list.
    for (const std::string& missing :
         {std::string(), folder.path() + "\\gone", std::string("Q:\\")}) {
        list.setPath(missing);
        EXPECT_EQ(list.entryCount(), 0u) << missing;
    }
}

TEST(Win32FileList, ClicksSelectionsAndExtraEntries) {
    FolderWith maps{"a.bsp", "b.bsp", "c.bsp"};
    TestForm form;
    FileList list(form, "filFile");
    list.place(120, 120, 2895, 1455);
    list.setPattern("*.bsp");
    list.setPath(maps.path());
    // The extra entry follows the three files, so it is row 3.
    list.setExtraEntries({"oa_dm4.bsp  (pak1-maps.pk3)"});
    int clicks = 0;
    int doubleClicks = 0;
    list.onClick = [&] { ++clicks; };
    list.onDoubleClick = [&] { ++doubleClicks; };

    clickRow(windowOf(list), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.fileName(), "b.bsp");
    // The double click is counted from the list box's message alone.
    SendMessageW(windowOf(list), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(doubleClicks, 1);

    // An extra entry is no file of the folder.
    list.clickEntry(3);
    EXPECT_EQ(list.fileName(), "");
    EXPECT_EQ(list.selectedEntries(), (std::vector<std::size_t>{3}));

    // One at a time, until several are allowed.
    list.select({0, 2});
    // In single selection, only the last index given stays selected.
    EXPECT_EQ(list.selectedEntries(), (std::vector<std::size_t>{2}));
    list.setMultiSelect(true);
    list.select({0, 2, 3, 99});
    // Index 99 lies past the four entries and is dropped.
    EXPECT_EQ(list.selectedEntries(), (std::vector<std::size_t>{0, 2, 3}));
    // Only files of the folder give names; the selected extra entry adds none.
    EXPECT_EQ(list.selectedFileNames(), (std::vector<std::string>{"a.bsp", "c.bsp"}));
    EXPECT_EQ(list.fileName(), "");  // the current entry is the extra one
    clickRow(windowOf(list), 0);
    // A plain click replaces the whole selection with its own row.
    EXPECT_EQ(list.selectedEntries(), (std::vector<std::size_t>{0}));
    EXPECT_EQ(clicks, 3);

    // A new folder drops the selection and the extra entries.
    list.setPath(maps.path());
    EXPECT_EQ(list.entryCount(), 3u);
    EXPECT_TRUE(list.selectedEntries().empty());
}

// Works as clickRow does, but with Ctrl held in both messages, so the list box toggles the row
// instead of replacing the selection.
void controlClickRow(HWND list, int row) {
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM(item.left + 2, item.top + 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at);
    SendMessageW(list, WM_LBUTTONUP, MK_CONTROL, at);
}

TEST(Win32FileList, CtrlClickSelectsSeveralAndTellsTheCurrentEntry) {
    FolderWith maps{"a.bsp", "b.bsp", "c.bsp"};
    TestForm form;
    // Made for several entries: no list box replaced on the way.
    FileList list(form, "filFile", FileList::Selection::Several);
    const HWND made = windowOf(list);
    list.place(120, 120, 2895, 1455);
    list.setPattern("*.bsp");
    list.setMultiSelect(true);
    EXPECT_EQ(windowOf(list), made);
    list.setPath(maps.path());
    list.setExtraEntries({"oa_dm4.bsp  (pak1-maps.pk3)"});
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    form.show();

    clickRow(windowOf(list), 1);
    EXPECT_EQ(list.currentEntry(), 1u);
    // Ctrl+click on the map inside an archive: it is current and selected with the other.
    controlClickRow(windowOf(list), 3);
    EXPECT_EQ(list.selectedEntries(), (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(list.currentEntry(), 3u);
    EXPECT_EQ(list.fileName(), "");
    // One count comes from the plain click and one from the Ctrl+click.
    EXPECT_EQ(clicks, 2);
    // Ctrl+click again takes it out: no entry is current any more.
    controlClickRow(windowOf(list), 3);
    EXPECT_EQ(list.selectedEntries(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(list.currentEntry(), std::nullopt);
}

// FolderTree starts at the working folder. setPath drops a trailing backslash and lists only
// subfolders, skipping hidden ones, in case-blind numeric order. It calls onChange only when the
// path really changes.
TEST(Win32FolderTree, StartsAtTheWorkingFolderAndMovesByProgramOrPerson) {
    FolderWith root{"maps/", "Maps10/", "maps2/", ".git/", "file.txt"};
    SetFileAttributesW((root.fsPath() / ".git").c_str(), FILE_ATTRIBUTE_HIDDEN);
    TestForm form;
    FolderTree tree(form, "Dir1");
    tree.place(240, 960, 2055, 1440);
    EXPECT_EQ(tree.path(), workingFolder());
    int changes = 0;
    tree.onChange = [&] { ++changes; };

    tree.setPath(root.path() + "\\");
    EXPECT_EQ(tree.path(), root.path());
    EXPECT_EQ(tree.subfolders(), (std::vector<std::string>{"maps", "maps2", "Maps10"}));
    EXPECT_EQ(changes, 1);
    tree.setPath(root.path());
    EXPECT_EQ(changes, 1);  // not moved, no change

    // The tree shows the branch down to the folder, its subfolders below it.
    HWND window = windowOf(tree);
    const std::string rootPath = root.path();
    // The tree has one item per path component from the drive down, plus the three visible
    // subfolders. For example, C:\a\b has two backslashes, giving three components and six items
    // in all.
    const auto depth = std::count(rootPath.begin(), rootPath.end(), '\\') + 1;
    EXPECT_EQ(SendMessageW(window, TVM_GETCOUNT, 0, 0), static_cast<LRESULT>(depth + 3));

    // Enter on a subfolder moves there, as a double click does.
    HTREEITEM current =
        reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_GETNEXTITEM, TVGN_CARET, 0));
    // The caret item is the current folder, and its first child, maps, is selected before Enter is
    // pressed.
    HTREEITEM first = reinterpret_cast<HTREEITEM>(
        SendMessageW(window, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(current)));
    SendMessageW(window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
    form.show();
    tree.setFocus();
    pressKey(VK_RETURN);
    EXPECT_EQ(tree.path(), root.path() + "\\maps");
    EXPECT_EQ(changes, 2);

    // A bare drive is read as its root folder.
    tree.setPath("C:");
    EXPECT_EQ(tree.path(), "C:\\");
    // A missing folder is still taken as the path, with no subfolders.
    tree.setPath(root.path() + "\\gone");
    EXPECT_EQ(tree.path(), root.path() + "\\gone");
    EXPECT_TRUE(tree.subfolders().empty());
}

TEST(Win32DriveList, TheSystemsDrivesWithTheWorkingFoldersCurrent) {
    TestForm form;
    DriveList drives(form, "Drive1");
    const std::vector<std::string> listed = drives.drives();
    ASSERT_FALSE(listed.empty());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "C:\\"), listed.end());
    // Only the drive letter and colon are compared with the working folder.
    EXPECT_EQ(drives.drive().substr(0, 2), workingFolder().substr(0, 2));
    EXPECT_EQ(SendMessageW(windowOf(drives), CB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(listed.size()));

    int changes = 0;
    drives.onChange = [&] { ++changes; };
    // Chooses a drive other than the current one whenever another is listed, so the pick fires
    // onChange.
    const std::string other = drives.drive() == "C:\\" ? listed.back() : "C:\\";
    drives.pick(other);
    EXPECT_EQ(drives.drive(), other);
    EXPECT_EQ(changes, 1);
    // Picking the current drive again fires nothing, and setDrive with an unlisted drive leaves
    // the choice as it was, so the count stays at 1.
    drives.pick(other);
    drives.setDrive("Q:\\");  // not listed: ignored
    EXPECT_EQ(drives.drive(), other);
    EXPECT_EQ(changes, 1);
}

TEST(Win32Label, CaptionsAmpersandsAndLongPathsThatMustFit) {
    TestForm form;
    Label label(form, "lblBSP", "(No File Selected)");
    label.place(2040, 2760, 3495, 495);
    EXPECT_EQ(label.caption(), "(No File Selected)");
    // SS_NOPREFIX makes the static control show "&" literally instead of as a mnemonic underline.
    EXPECT_EQ(GetWindowLongPtrW(windowOf(label), GWL_STYLE) & SS_NOPREFIX, SS_NOPREFIX);
    // A long path without blanks breaks inside the name rather than being cut.
    const std::string path =
        R"(C:\Games\Wolfenstein-Enemy-Territory\etmain\maps\a_very_long_map_name_b2.bsp)";
    label.setCaption(path);
    // After a long caption the label carries SS_EDITCONTROL, under which a static control breaks
    // long words the way an edit control does.
    EXPECT_EQ(GetWindowLongPtrW(windowOf(label), GWL_STYLE) & SS_EDITCONTROL, SS_EDITCONTROL);
    label.setAlignment(TextAlignment::Centre);
    // Alignment lives in the style's type bits, so the masked value must be exactly SS_CENTER.
    EXPECT_EQ(GetWindowLongPtrW(windowOf(label), GWL_STYLE) & SS_TYPEMASK, SS_CENTER);
}

TEST(Win32Label, ALongPathIsCutInTheMiddleOnOneLine) {
    TestForm form;
    Label label(form, "lblBSP");
    label.setElidedInMiddle(true);
    label.place(2040, 2760, 3495, 495);
    const std::string path =
        "C:\\Games\\Quake III Arena\\" + std::string(150, 'x') + "\\baseq3\\maps\\czest2ctf.bsp";
    label.setCaption(path);
    // caption() keeps the full text; only the drawn text is shortened.
    EXPECT_EQ(label.caption(), path);
    const std::string drawn = label.shownCaption();
    EXPECT_EQ(win32::windowText(windowOf(label)), drawn);
    EXPECT_EQ(drawn.rfind("C:\\Games\\", 0), 0u) << drawn;
    EXPECT_TRUE(drawn.ends_with("\\czest2ctf.bsp")) << drawn;
    // The UTF-8 bytes E2 80 A6 are the ellipsis that marks the cut.
    EXPECT_NE(drawn.find("\xE2\x80\xA6"), std::string::npos) << drawn;
    // The label must use the shared system font at 8.25 points.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(windowOf(label), WM_GETFONT, 0, 0)),
              win32::systemFont(8.25));
    label.place(2040, 2760, 60000, 495);
    EXPECT_EQ(label.shownCaption(), path) << "whole where it fits";
}

TEST(Win32Image, ClickOnThePicture) {
    TestForm form;
    Image image(form, "Image1");
    image.place(120, 360, 840, 840);
    image.showProgramIcon();
    int clicks = 0;
    image.onClick = [&] { ++clicks; };
    // A press and a release at the same point count as one click.
    SendMessageW(windowOf(image), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(windowOf(image), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(win32::programIcon(56), nullptr);
}

TEST(Win32ResultsList, RowsCellsAndDoubleClick) {
    TestForm form;
    ResultsList results(form, "lstResults");
    // Widths are given per column. Cells beyond the last column are dropped, and missing ones are
    // filled with empty text.
    results.setColumns({{"Status", 900}, {"Map", 1800}});
    EXPECT_EQ(results.addRow({"Waiting", "oa_dm4.bsp", "ignored"}), 0u);
    EXPECT_EQ(results.addRow({"Done"}), 1u);
    results.setRow(0, {"Converted", "oa_dm4.bsp"});
    // Row 9 does not exist, so this update is ignored.
    results.setRow(9, {"nothing"});
    EXPECT_EQ(results.rowCount(), 2u);
    EXPECT_EQ(results.row(0), (std::vector<std::string>{"Converted", "oa_dm4.bsp"}));
    EXPECT_EQ(results.row(1), (std::vector<std::string>{"Done", ""}));
    // With nothing selected, the test expects the row count, 2, which lies one past the last row.
    EXPECT_EQ(results.selectedRow(), 2u);
    wchar_t cell[32] = {};
    LVITEMW item{};
    item.iSubItem = 1;
    item.pszText = cell;
    item.cchTextMax = 32;
    // Reads row 0, column 1 straight from the list view to check that setRow reached it.
    SendMessageW(windowOf(results), LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(cell), L"oa_dm4.bsp");

    std::vector<std::size_t> opened;
    results.onDoubleClick = [&](std::size_t row) { opened.push_back(row); };
    results.doubleClickRow(1);
    // Row 5 is past the end, so the handler is not called and the selection does not change.
    results.doubleClickRow(5);
    EXPECT_EQ(opened, (std::vector<std::size_t>{1}));
    EXPECT_EQ(results.selectedRow(), 1u);
    results.clear();
    EXPECT_EQ(results.rowCount(), 0u);
}

TEST(Win32ResultsList, ColumnsTakeTheirContentsWidthAndScrollAColumnAtATime) {
    TestForm form;
    ResultsList results(form, "lstResults");
    results.place(120, 120, 5670, 1950);
    results.setColumns({{"State", 1035}, {"Map", 1500}, {"Result", 6000}});
    const std::string result = "6 brushes, 0 patches, 2 entities in C:\\Games\\" +
                               std::string(120, 'x') + "\\czest2ctf.map";
    results.addRow({"written", "czest2ctf.bsp", result});
    results.addRow({"failed", "q3dm17.bsp", "converter failed"});
    form.show();
    pump();

    // Sizes each column to its contents, so the long result cell sets the width of column 2.
    results.fitColumnsToContents();
    const std::vector<int> widths = results.columnWidthsTwips();
    ASSERT_EQ(widths.size(), 3u);
    const std::wstring wide = win32::wide(result);
    // LVM_GETSTRINGWIDTHW measures the text in pixels, in the list view's own font.
    const int textWidth = static_cast<int>(SendMessageW(windowOf(results), LVM_GETSTRINGWIDTHW, 0,
                                                        reinterpret_cast<LPARAM>(wide.c_str())));
    // The text and the cell's margins either side.
    EXPECT_GE(widths[2], win32::twipsFromPixels(textWidth + 12));
    // The tooltip joins each column header with its cell, one pair per line.
    EXPECT_EQ(results.rowToolTip(0), "State: written\nMap: czest2ctf.bsp\nResult: " + result);

    results.scrollColumns(1);
    pump();
    // Each step scrolls by one whole column. A tolerance of 15 twips, one pixel at 96 DPI, allows
    // for rounding.
    EXPECT_NEAR(results.scrolledTwips(), widths[0], 15) << "one step is one column";
    results.scrollColumns(1);
    pump();
    EXPECT_NEAR(results.scrolledTwips(), widths[0] + widths[1], 15);
    results.scrollColumns(-2);
    pump();
    EXPECT_EQ(results.scrolledTwips(), 0);
}

TEST(Win32FileList, AnEmptyListCarriesItsLineAndLongEntriesAreCutInTheMiddle) {
    TestForm form;
    FileList list(form, "filFile");
    list.place(1320, 120, 2895, 1455);
    list.setEmptyText("Choose your maps folder: Settings, Quake 3 Map Directory");
    EXPECT_EQ(list.emptyText(), "Choose your maps folder: Settings, Quake 3 Map Directory");
    const std::string caption =
        "a_very_long_map_name_indeed.bsp  (" + std::string(60, 'p') + ".pk3)";
    // Extra entries alone fill the list here. The first is too long for the width and is cut in
    // the middle for display only.
    list.setExtraEntries({caption, "oa_dm4.bsp  (pak1.pk3)"});
    EXPECT_EQ(list.entry(0), caption) << "the contract keeps the caption whole";
    const std::vector<std::wstring> rows = shown(windowOf(list));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_LT(rows[0].size(), win32::wide(caption).size());
    EXPECT_NE(rows[0].find(L'\x2026'), std::wstring::npos);
    EXPECT_EQ(rows[1], L"oa_dm4.bsp  (pak1.pk3)");

    list.place(1320, 120, 20000, 1455);
    EXPECT_EQ(shown(windowOf(list))[0], win32::wide(caption)) << "whole in a wider list";
}

TEST(Win32FileList, CtrlASelectsEveryEntryOfAMultiSelectionList) {
    FolderWith maps{"q3dm1.bsp", "q3dm2.bsp", "q3dm3.bsp"};
    TestForm form;
    FileList list(form, "filFile");
    list.setMultiSelect(true);
    list.setPath(maps.path());
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    form.show();
    list.setFocus();
    // Ctrl is marked down in this thread's keyboard state so the list's key handling sees Ctrl+A.
    // It is cleared afterwards so that later code starts without it.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    pressKey('A');
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(list.selectedEntries(), (std::vector<std::size_t>{0, 1, 2}));
    // Selecting every entry notifies once, not once per entry.
    EXPECT_EQ(clicks, 1);
}

// The text of a control's tool in its form's tip window.
std::wstring toolText(HWND tips, const Form& form, const Control& control) {
    // The buffer holds 80 characters. TTM_GETTEXTW takes that size in wParam, and the result is
    // cut at its first null.
    std::wstring text(80, L'\0');
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // A tool is found by the form's window together with the control's window as its id.
    tool.hwnd = windowOf(form);
    tool.uId = reinterpret_cast<UINT_PTR>(windowOf(control));
    tool.lpszText = text.data();
    SendMessageW(tips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(wcslen(text.c_str()));
    return text;
}

// The tip window is made when the mouse moves over the painted form: the tips
// set before then are all in it, and a tip set afterwards replaces its text.
TEST(Win32ToolTips, TipsSetBeforeTheMouseComesAreInTheTipWindowItMakes) {
    TestForm form;
    CheckBox check(form, "Check1", "Pause after Decompile");
    check.place(120, 120, 2400, 255);
    check.setToolTip("Pause after Decompile");
    Label label(form, "Label1", "Current File:");
    label.place(120, 480, 1200, 255);
    // No tip window exists before the mouse has moved over the shown form.
    ASSERT_EQ(form.body().toolTips, nullptr);
    form.show();
    pump();

    PostMessageW(windowOf(check), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    pump();
    HWND tips = form.body().toolTips;
    ASSERT_NE(tips, nullptr);
    // Only the check box had a tip, so the window holds a single tool.
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(toolText(tips, form, check), L"Pause after Decompile");

    check.setToolTip("Wait for a key after the converter");
    label.setToolTip("The map to decompile");
    // Giving the label a tip adds a second tool, while setting the check box's tip again only
    // replaces its text.
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
    EXPECT_EQ(toolText(tips, form, check), L"Wait for a key after the converter");
    EXPECT_EQ(toolText(tips, form, label), L"The map to decompile");
    form.hide();
}

TEST(Win32Services, WorkPostedFromAnyThreadRunsOnTheUiThreadInOrder) {
    std::vector<int> ran;
    const DWORD uiThread = GetCurrentThreadId();
    // Atomic because it is written from whichever thread runs the posted work.
    std::atomic<bool> allOnUiThread = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            postToUiThread([&, i] {
                if (GetCurrentThreadId() != uiThread) allOnUiThread = false;
                // ran is touched only by the posted work, which the loop below runs after the
                // worker has joined.
                ran.push_back(i);
            });
        }
    });
    worker.join();
    // Run by the event loop's messages, as in the program.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    ASSERT_EQ(ran.size(), 100u);
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
    EXPECT_TRUE(allOnUiThread);
}

TEST(Win32Services, ApplicationNameIsTheExecutablesName) {
    // Expects the name of this test executable, without its extension.
    EXPECT_EQ(runningApplicationName(), "toolkit_win32_tests");
}

}  // namespace

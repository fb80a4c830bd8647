#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>

#include "DialogTestBed.h"
#include "FormCatalog.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "GameFolderDialog.h"
#include "GuiFakes.h"
#include "QtBodies.h"
#include "StandInConverters.h"
#include "UserSettingsStore.h"
#include "decompile/DecompileRun.h"
#include "frmMain.h"
#include "frmMainTestBed.h"
#include "frmQ3Map.h"
#include "settings/Settings.h"

namespace {

TEST_F(frmMainTest, LooksAsDrawn) {
    frmMain& form = start();
    QMainWindow& window = *windowOf(form);
    EXPECT_EQ(form.caption(), "Corvane BSP Decompiler");
    EXPECT_EQ(clientOf(form)->size(), QSize(394, 378)) << "grown for the results";
    EXPECT_EQ(clientOf(form)->minimumSize(), QSize(394, 378)) << "no smaller than drawn";
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);

    // Each expected rectangle is given in twips and turned into pixels by pixelRect, so the check
    // follows the screen's scale and not fixed pixel values.
    struct Placed {
        Control& control;
        const char* name;
        TwipsRect twips;
    };
    for (const Placed& placed : {
             Placed{form.filFile, "filFile", {1320, 120, 2895, 1455}},
             Placed{form.Command3, "Command3", {120, 1560, 1095, 375}},
             Placed{form.Check1, "Check1", {1560, 1680, 2415, 255}},
             Placed{form.Command1, "Command1", {360, 2040, 2415, 615}},
             Placed{form.Command2, "Command2", {2760, 2040, 2415, 615}},
             Placed{form.Label1, "Label1", {1080, 2760, 855, 255}},
             Placed{form.lblBSP, "lblBSP", {2040, 2760, 3495, 495}},
             Placed{form.lblProgress, "lblProgress", {120, 3300, 5670, 255}},
             Placed{form.lstResults, "lstResults", {120, 3600, 5670, 1950}},
         }) {
        // Both the object name and the geometry are checked per control, so a renamed or moved
        // control fails with its name in the message.
        EXPECT_EQ(widgetOf(placed.control)->objectName(), QString::fromLatin1(placed.name));
        EXPECT_EQ(widgetOf(placed.control)->geometry(), pixelRect(placed.twips)) << placed.name;
    }
    EXPECT_EQ(form.Command1.caption(), "&Decompile");
    EXPECT_EQ(widgetOf(form.Command1)->font().pointSizeF(), 18);
    EXPECT_EQ(form.Command2.caption(), "&Browse");
    EXPECT_EQ(form.Command3.caption(), "&Refresh");
    EXPECT_EQ(form.Check1.value(), 1);
    EXPECT_EQ(form.Check1.toolTip(), "Pause after Decompile");
    EXPECT_EQ(form.lblBSP.caption(), "(No File Selected)");
    EXPECT_EQ(form.lblBSP.toolTip(), "Currently selected file");
    EXPECT_EQ(form.filFile.pattern(), "*.bsp");
    EXPECT_TRUE(form.filFile.multiSelect());

    std::vector<QWidget*> tabOrder;
    QWidget* next = widgetOf(form.filFile);
    for (int i = 0; i < 5; ++i, next = next->nextInFocusChain()) {
        while (next->focusPolicy() == Qt::NoFocus || !next->isVisible())
            next = next->nextInFocusChain();
        tabOrder.push_back(next);
    }
    EXPECT_EQ(tabOrder, (std::vector<QWidget*>{widgetOf(form.filFile), widgetOf(form.Command1),
                                               widgetOf(form.Command2), widgetOf(form.Check1),
                                               widgetOf(form.Command3)}));
}

TEST_F(frmMainTest, MenuHasItsCaptionsSeparatorsAndShortcut) {
    frmMain& form = start();
    QMainWindow& window = *windowOf(form);
    auto* settingsMenu = window.findChild<QMenu*>("mnuSettings");
    auto* gameMenu = window.findChild<QMenu*>("mnuGame");
    ASSERT_NE(settingsMenu, nullptr);
    ASSERT_NE(gameMenu, nullptr);
    QStringList captions;
    // Separators are written as "-" so the expected list shows where the Settings menu is split
    // into groups.
    for (QAction* action : settingsMenu->actions()) {
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(captions, (QStringList{"&Q3Map2 Directory", "-", "Qu&ake 3 Map Directory",
                                     "&RTCW Directory", "&Wolfenstein: Enemy Territory Directory",
                                     "-", "&Game Mode", "Output &Format", "-", "&Exit"}));
    QStringList modes;
    for (QAction* action : gameMenu->actions()) modes << action->text();
    EXPECT_EQ(modes, (QStringList{"&Quake 3", "Enemy Territory", "&RTCW"}));
    // The bar holds exactly two actions: the Settings menu, and the About item placed on the bar
    // itself rather than inside a menu.
    EXPECT_EQ(window.menuBar()->actions().size(), 2);
    EXPECT_EQ(window.menuBar()->actions().at(0)->text(), "&Settings");
    EXPECT_EQ(window.menuBar()->actions().at(1), form.mnuAbout.body().action.data());
    EXPECT_EQ(form.itemExit.shortcut(), "Ctrl+X");
    for (const QAction* action : settingsMenu->actions()) {
        EXPECT_FALSE(action->isCheckable()) << "only the game modes show a check mark";
    }
}

TEST_F(frmMainTest, FirstRunChecksQuake3AndListsAnEmptyFolderPath) {
    frmMain& form = start();
    // With no stored settings the form starts in Quake 3 mode with an empty folder path, so the
    // list has no entries.
    EXPECT_EQ(modeChecks(form), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(form.filFile.path(), "");
    EXPECT_EQ(form.filFile.entryCount(), 0u);
    EXPECT_EQ(state.gamemode, kGameQuake3);
}

TEST_F(frmMainTest, EachGameModeItemChecksItselfStoresItsModeAndListsItsFolder) {
    storeSetting("q3dir", q3maps.pathText());
    storeSetting("etdir", etmaps.pathText());
    storeSetting("rtcwdir", rtcwmaps.pathText());
    frmMain& form = start();

    struct ModeCase {
        MenuItem* item;
        std::vector<bool> checks;  // Quake 3, RTCW, Enemy Territory
        GameMode mode;
        const FolderWith& folder;
        std::vector<std::string> listed;
    };
    // Cases go Enemy Territory, RTCW, then Quake 3, so each click moves away from another checked
    // mode and the last one comes back to where start() began.
    for (const ModeCase& mode : {
             ModeCase{&form.itemModeET, {false, false, true}, kGameET, etmaps, {"oasis.bsp"}},
             ModeCase{&form.itemModeRTCW,
                      {false, true, false},
                      kGameRTCW,
                      rtcwmaps,
                      {"mp_base.bsp", "mp_beach.bsp"}},
             ModeCase{&form.itemModeQ3,
                      {true, false, false},
                      kGameQuake3,
                      q3maps,
                      {"q3dm2.bsp", "q3dm17.bsp"}},
         }) {
        mode.item->click();
        EXPECT_EQ(modeChecks(form), mode.checks) << mode.item->name();
        EXPECT_EQ(state.gamemode, mode.mode);
        EXPECT_EQ(form.filFile.path(), mode.folder.pathText());
        // The list orders q3dm2 before q3dm17, so names are not compared character by character
        // ('1' < '2' would put q3dm17 first).
        EXPECT_EQ(listed(form.filFile), mode.listed);
    }
}

// 7 matches none of the three items: Quake 3 is checked and its folder listed, yet state keeps 7,
// and Exit writes it back unchanged; every game mode read back in these tests starts with a blank
// (" 7", " 1", " 2").
TEST_F(frmMainTest, StoredGameModeSevenChecksQuake3AndIsWrittenBackWithItsBlank) {
    storeSetting("gamemode", "7");
    storeSetting("q3dir", q3maps.pathText());
    frmMain& form = start();
    EXPECT_EQ(modeChecks(form), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(form.filFile.path(), q3maps.pathText());
    EXPECT_EQ(state.gamemode, 7);
    form.itemExit.click();
    EXPECT_EQ(settings.read(application, "a", "gamemode"), " 7");
}

TEST_F(frmMainTest, AClickInTheListSelectsThatMap) {
    storeSetting("q3dir", q3maps.pathText());
    frmMain& form = start();
    // pickedByBrowse is set by hand first, so the test shows that a click in the list clears it.
    state.pickedByBrowse = true;
    clickFile(form, "q3dm17.bsp");
    const std::string expected = q3maps.pathText() + "/q3dm17.bsp";
    EXPECT_EQ(state.bspPath, expected);
    EXPECT_EQ(form.lblBSP.caption(), expected);
    EXPECT_FALSE(state.pickedByBrowse);
}

TEST_F(frmMainTest, ABrowseChoiceSelectsTheChosenMap) {
    frmMain& form = start();
    // person.answers queues what the file chooser returns, one answer per Browse, and nullopt
    // stands for Cancel.
    person.answers = {std::string("/elsewhere/chosen.bsp")};
    form.Command2.click();
    EXPECT_EQ(state.bspPath, "/elsewhere/chosen.bsp");
    EXPECT_EQ(form.lblBSP.caption(), "/elsewhere/chosen.bsp");
    EXPECT_TRUE(state.pickedByBrowse);
    ASSERT_EQ(person.requests.size(), 1u);
    EXPECT_EQ(person.requests[0].title, "Browse for BSP files");
    // rfind from position 0 can only match at the very start, so this checks that the filter
    // string begins with the BSP entry.
    EXPECT_EQ(person.requests[0].filter.rfind("BSP file (*.bsp)|*.bsp|", 0), 0u)
        << "maps stay the first filter";
    EXPECT_EQ(person.requests[0].defaultExt, "BSP");
}

TEST_F(frmMainTest, BrowseCancelledOnFirstUseKeepsTheSelection) {
    storeSetting("q3dir", q3maps.pathText());
    frmMain& form = start();
    clickFile(form, "q3dm2.bsp");
    person.answers = {std::nullopt};
    form.Command2.click();
    EXPECT_EQ(state.bspPath, q3maps.pathText() + "/q3dm2.bsp");
    EXPECT_EQ(form.lblBSP.caption(), state.bspPath);
    EXPECT_FALSE(state.pickedByBrowse);
}

TEST_F(frmMainTest, BrowseCancelledAfterAChoiceSelectsThatChoiceAgain) {
    storeSetting("q3dir", q3maps.pathText());
    frmMain& form = start();
    // The first Browse is taken, a list click then replaces it, and Cancel on the second Browse
    // brings the browsed path back with pickedByBrowse set again, unlike a Cancel with no earlier
    // choice, which keeps the list's pick.
    person.answers = {std::string("/elsewhere/chosen.bsp"), std::nullopt};
    form.Command2.click();
    clickFile(form, "q3dm2.bsp");
    EXPECT_FALSE(state.pickedByBrowse);
    form.Command2.click();
    EXPECT_EQ(state.bspPath, "/elsewhere/chosen.bsp");
    EXPECT_EQ(form.lblBSP.caption(), "/elsewhere/chosen.bsp");
    EXPECT_TRUE(state.pickedByBrowse);
}

TEST_F(frmMainTest, DecompileWithNothingSelectedShowsTheMessage) {
    frmMain& form = start();
    form.Command1.click();
    const std::vector<ShownMessage> expected{{"You must select a file to decompile!", "Error"}};
    EXPECT_EQ(dialogs.shown, expected);
    EXPECT_TRUE(launcher.launched.empty());
}

TEST_F(frmMainTest, DecompileLaunchesTheScriptAndClearsTheSelection) {
    FolderWith converter;
    storeSetting("q3dir", q3maps.pathText());
    storeSetting("q3mapdir", converter.pathText());
    storeSetting("q3map", converter.pathText() + "/q3map2");
    frmMain& form = start();
    clickFile(form, "q3dm17.bsp");
    form.Command1.click();

    EXPECT_TRUE(dialogs.shown.empty());
    // The script is written as bsp2map.bat in the q3mapdir folder, and that path is what reaches
    // the launcher. After launch bspTitle keeps the map's name, while the path and the label are
    // cleared for the next pick.
    EXPECT_EQ(launcher.launched, std::vector<std::string>{converter.pathText() + "/bsp2map.bat"});
    EXPECT_TRUE(std::filesystem::exists(converter.pathText() + "/bsp2map.bat"));
    EXPECT_EQ(state.bspTitle, "q3dm17.bsp");
    EXPECT_EQ(state.bspPath, "");
    EXPECT_EQ(form.lblBSP.caption(), "(No File Selected)");
}

TEST_F(frmMainTest, MapOfAnotherGameSwitchesTheModeAsTheMenuDoes) {
    FolderWith converter;
    storeSetting("q3dir", q3maps.pathText());
    storeSetting("etdir", etmaps.pathText());
    storeSetting("q3mapdir", converter.pathText());
    q3maps.write("q3dm17.bsp", std::string("IBSP\x2f\0\0\0", 8) + std::string(17 * 8, '\0'));
    dialogs.answers = {0};  // "Enemy Territory"
    frmMain& form = start();
    clickFile(form, "q3dm17.bsp");
    form.Command1.click();

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Game Mode");
    EXPECT_EQ(modeChecks(form), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(state.gamemode, kGameET);
    EXPECT_EQ(form.filFile.path(), etmaps.pathText());
    EXPECT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(form.lblBSP.caption(), "(No File Selected)");
}

TEST_F(frmMainTest, ALaunchThatCannotStartIsReportedAndKeepsTheSelection) {
    FolderWith converter;
    storeSetting("q3dir", q3maps.pathText());
    storeSetting("q3mapdir", converter.pathText());
    // launcher.failure makes the fake launcher return that text instead of starting; the form puts
    // it in an Error message and leaves the selection as it was.
    launcher.failure = "not available on this system";
    frmMain& form = start();
    clickFile(form, "q3dm17.bsp");
    form.Command1.click();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Error");
    EXPECT_NE(dialogs.shown[0].text.find("not available on this system"), std::string::npos);
    EXPECT_EQ(form.lblBSP.caption(), q3maps.pathText() + "/q3dm17.bsp");
}

TEST_F(frmMainTest, ExitSavesOnceAndEndsAtOnce) {
    storeSetting("q3dir", q3maps.pathText());
    frmMain& form = start();
    form.itemModeRTCW.click();
    // The counter is reset after the mode change, so only the writes made by exiting are counted.
    store.writes = 0;
    windowOf(form)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windowOf(form)));
    // Ctrl+X goes to the active window, so Exit is reached through its shortcut rather than by a
    // click.
    QTest::keyClick(windowOf(form), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(store.writes, 12) << "seven settings and where the window is";
    EXPECT_EQ(programEnds, 1);
    // RTCW is stored as " 1"; in the close-box test below, Enemy Territory comes back as " 2".
    EXPECT_EQ(settings.read(application, "a", "gamemode"), " 1");
    EXPECT_EQ(settings.read(application, "a", "q3dir"), q3maps.pathText());

    form.close();
    EXPECT_EQ(store.writes, 12) << "no unload event after the end";
}

TEST_F(frmMainTest, TheCloseBoxSavesOnceThroughTheUnloadEvent) {
    frmMain& form = start();
    form.itemModeET.click();
    store.writes = 0;
    // Closing the window goes through the form's unload event: the same 12 writes as Exit, one
    // program end, and the form is no longer loaded.
    form.close();
    EXPECT_EQ(store.writes, 12);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(forms.loaded(kFrmMain), nullptr);
    EXPECT_EQ(settings.read(application, "a", "gamemode"), " 2");
}

// A folder where the settings file goes keeps it from being written, as a
// folder the user may not write or a full disk would, whoever runs the tests.
TEST_F(frmMainTest, SettingsThatCannotBeWrittenAreReportedByEveryOkAndByExit) {
    frmMain& form = start();
    dialogs.shown.clear();
    const std::string file = settings.location(application);
    // A folder created at the settings file's own path makes every later save to that path fail.
    ASSERT_TRUE(std::filesystem::create_directories(file));
    const std::string error = settingsNotSavedText(file);
    EXPECT_NE(error.find(file), std::string::npos);

    // Three saves are tried here, one by each dialog's OK and one by Exit, and each shows the same
    // error once.
    form.itemQ3dir.click();
    static_cast<GameFolderDialog*>(forms.loaded(kFrmQ3dir))->OKButton.click();
    form.itemQ3map.click();
    static_cast<frmQ3Map*>(forms.loaded(kFrmQ3Map))->OKButton.click();
    form.itemExit.click();
    EXPECT_EQ(dialogs.shown,
              (std::vector<ShownMessage>{{error, "Error"}, {error, "Error"}, {error, "Error"}}));
    EXPECT_EQ(programEnds, 1) << "Exit still ends the program";

    // Once the file can be written again, the choices are there.
    std::filesystem::remove(file);
    // With the folder removed, SettingsSave succeeds and the choices held in state can be read
    // back from the store.
    EXPECT_TRUE(SettingsSave(state, settings, application));
    EXPECT_EQ(settings.read(application, "a", "q3dir"), state.q3dir);
}

TEST_F(frmMainTest, RefreshShowsMapsAddedSinceTheLastListing) {
    storeSetting("q3dir", q3maps.pathText());
    frmMain& form = start();
    q3maps.add("q3dm1.bsp");
    form.Command3.click();
    // After Refresh the new q3dm1.bsp comes first, ahead of q3dm2 and q3dm17, since the folder is
    // listed again.
    EXPECT_EQ(form.filFile.entry(0), "q3dm1.bsp");
}

TEST_F(frmMainTest, DialogMenuItemsOpenTheirFormsWithoutBlockingOnce) {
    frmMain& form = start();
    struct Opens {
        MenuItem* item;
        const char* formName;
    };
    for (const Opens& opens :
         {Opens{&form.itemQ3map, kFrmQ3Map}, Opens{&form.itemQ3dir, kFrmQ3dir},
          Opens{&form.itemRTCWdir, kFrmRTCWdir}, Opens{&form.itemETdir, kFrmETdir},
          Opens{&form.mnuAbout, kFrmAbout}}) {
        // Each item opens its form modeless; a second click must find the same loaded instance,
        // and the main window stays enabled throughout.
        opens.item->click();
        Form* opened = forms.loaded(opens.formName);
        ASSERT_NE(opened, nullptr) << opens.formName;
        EXPECT_TRUE(opened->visible());
        EXPECT_FALSE(windowOf(*opened)->isModal());
        opens.item->click();
        EXPECT_EQ(forms.loaded(opens.formName), opened) << "one instance";
    }
    EXPECT_TRUE(windowOf(form)->isEnabled());
}

TEST_F(frmMainRunsTest, SeveralSelectedMapsGoInOneRunAndEachRowEndsAsItsFilesSay) {
    q3maps.write("q3dm3.bsp", readBytes(testData("testbox.bsp")));
    q3maps.write("q3dm2.map", "the good map");
    frmMain& form = startWithConverter();
    clickFile(form, "q3dm17.bsp");
    // Indices 0 to 2 are the list order q3dm2, q3dm3, q3dm17, which is also the order of the
    // result rows and of maps 1 to 3 in the script.
    form.filFile.select({0, 1, 2});  // Ctrl+A
    form.Command1.click();

    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    ASSERT_EQ(launcher.launched.size(), 1u);
    const std::string script = readBytes(launcher.launched[0]);
    // The script appends one status line per map to a file; a line for map 3 shows that all three
    // maps went into one script.
    EXPECT_NE(script.find("@echo map 3 ended >> "), std::string::npos) << script;
    EXPECT_EQ(form.lblBSP.caption(), "(No File Selected)");
    EXPECT_TRUE(form.filFile.selectedEntries().empty());
    EXPECT_EQ(rowsOf(form.lstResults),
              "waiting | q3dm2.bsp |  | \n"
              "waiting | q3dm3.bsp |  | \n"
              "waiting | q3dm17.bsp |  | \n");
    // Until the script ends, every row waits with an empty note, and the progress label counts
    // maps done out of the three.
    EXPECT_EQ(form.lblProgress.caption(), "Decompiling: 0 of 3 maps done");

    // What the script leaves: the first .map kept, the second written, the
    // converter failing on the third.
    converterFolder.write("bsp2map-status.txt",
                          "map 1 begun \r\nmap 1 ended \r\nmap 2 begun \r\nmap 2 ended \r\n"
                          "map 3 begun \r\nmap 3 converter failed \r\nmap 3 ended \r\n");
    q3maps.write("q3dm3.map", readBytes(testData("testbox_converted.map")));
    endScript();

    EXPECT_EQ(rowsOf(form.lstResults),
              "kept | q3dm2.bsp | existing .map kept: " + q3maps.filePath("q3dm2.map") +
                  " | \n"
                  "written | q3dm3.bsp | all of it: 6 brushes, 0 patches, 2 entities in " +
                  q3maps.filePath("q3dm3.map") +
                  " | \n"
                  "failed | q3dm17.bsp | converter failed | \n");
    EXPECT_EQ(form.lblProgress.caption(), "");
    // Once the rows are settled the status file is gone from the converter folder, and the
    // progress label is blank.
    EXPECT_FALSE(std::filesystem::exists(converterFolder.filePath("bsp2map-status.txt")));

    // Double-clicking the failed row opens nothing; the written row opens its map's folder, so
    // exactly one folder is recorded.
    form.lstResults.doubleClickRow(2);
    form.lstResults.doubleClickRow(1);
    EXPECT_EQ(opened, std::vector<std::string>{q3maps.pathText()});
}

// The mnemonic's click used to come 100 ms after the key, reading the
// selection that Down had moved on to meanwhile.
TEST_F(frmMainRunsTest, AltDDecompilesTheMapSelectedWhenItIsPressed) {
    frmMain& form = startWithConverter();
    clickFile(form, "q3dm2.bsp");
    windowOf(form)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windowOf(form)));
    widgetOf(form.filFile)->setFocus();
    QTest::keyClick(windowOf(form), Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::qWait(200);

    ASSERT_EQ(launcher.launched.size(), 1u);
    const std::string script = readBytes(launcher.launched[0]);
    EXPECT_NE(script.find("q3dm2.bsp"), std::string::npos) << script;
    EXPECT_EQ(script.find("q3dm17"), std::string::npos) << script;
}

TEST_F(frmMainRunsTest, ADecompileWhileOneRunsIsQueuedAndStartsWhenTheScriptEnds) {
    frmMain& form = startWithConverter();
    clickFile(form, "q3dm17.bsp");
    form.Command1.click();
    clickFile(form, "q3dm2.bsp");
    form.Command1.click();

    EXPECT_TRUE(dialogs.shown.empty()) << "queued, not refused";
    EXPECT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(rowsOf(form.lstResults),
              "waiting | q3dm17.bsp |  | \n"
              "waiting | q3dm2.bsp | queued: starts when the decompile before it has ended | \n");
    EXPECT_EQ(form.lblProgress.caption(),
              "Decompiling: 0 of 1 maps done, 1 more decompile waiting");
    EXPECT_EQ(form.lblBSP.caption(), "(No File Selected)");
    EXPECT_EQ(readBytes(converterFolder.filePath("bsp2map.bat")).find("q3dm2"), std::string::npos)
        << "the running script is not rewritten";

    converterFolder.write("bsp2map-status.txt",
                          "map 1 begun \r\nmap 1 converter failed \r\nmap 1 ended \r\n");
    endScript();
    ASSERT_EQ(launcher.launched.size(), 2u);
    EXPECT_NE(readBytes(converterFolder.filePath("bsp2map.bat")).find("q3dm2.bsp"),
              std::string::npos);
    EXPECT_EQ(rowsOf(form.lstResults),
              "failed | q3dm17.bsp | converter failed | \n"
              "waiting | q3dm2.bsp |  | \n");
    EXPECT_EQ(form.lblProgress.caption(), "Decompiling: 0 of 1 maps done");
}

}  // namespace

/*
 * Drives the started main window through resizing, maximising, remembered placement, empty-folder
 * hints, long captions, dropped and dragged files, and a run over several maps. Each test starts
 * the window over the shared fakes, acts through its controls or Qt events, and checks what the
 * controls show or what the settings store and recording fakes hold. Sizes cross between pixels
 * and twips at 15 twips per pixel. The restart fixture keeps each registry alive, so one window
 * can be closed and a fresh one shown within the same test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "WindowPlacementSettings.h"
#include "frmMainTestBed.h"

namespace {

// Every control lies inside the client area, and no two overlap by more than
// the pixel the drawn Decompile and Browse buttons share.
void expectLaidOutWithin(frmMain& form) {
    const QRect client = clientOf(form)->rect();
    std::vector<Control*> controls = {&form.filFile,  &form.Command3,    &form.Check1,
                                      &form.Command1, &form.Command2,    &form.Label1,
                                      &form.lblBSP,   &form.lblProgress, &form.lstResults};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QRect place = widgetOf(*controls[i])->geometry();
        EXPECT_TRUE(client.contains(place)) << controls[i]->name() << " outside the client area";
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QRect both = place.intersected(widgetOf(*controls[j])->geometry());
            // Shared edges are allowed: a strip one pixel wide or tall passes, anything thicker
            // counts as an overlap.
            EXPECT_TRUE(both.isEmpty() || both.width() <= 1 || both.height() <= 1)
                << controls[i]->name() << " overlaps " << controls[j]->name();
        }
    }
}

// The program started once more, as by a person after it has ended.
class frmMainRestartTest : public frmMainTest {
  protected:
    frmMain& restart() {
        // Each restart gets its own registry with an end callback that does nothing, kept in the
        // vector so the registries stay alive for the whole test.
        registries.push_back(std::make_unique<FormRegistry>([] {}));
        addForms(*registries.back(), services);
        auto* form = static_cast<frmMain*>(registries.back()->show(kFrmMain));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(windowOf(*form)));
        return *form;
    }
    std::vector<std::unique_ptr<FormRegistry>> registries;
};

TEST_F(frmMainTest, GrowsTheListAndTheResultsAndKeepsTheRestInPlace) {
    frmMain& form = start();
    expectLaidOutWithin(form);
    const TwipsRect listBefore = form.filFile.placement();
    const TwipsRect resultsBefore = form.lstResults.placement();
    const TwipsRect browseBefore = form.Command2.placement();

    QMainWindow& window = *windowOf(form);
    // The client starts at 394 by 378 pixels, and growing by 600 by 400 gives 994 by 778. In twips
    // that is 9000 wider and 6000 taller; the list takes half the height (3000), and the results
    // take all the width and half the height.
    window.resize(window.size() + QSize(600, 400));
    QApplication::processEvents();
    EXPECT_EQ(clientOf(form)->size(), QSize(994, 778));
    EXPECT_EQ(form.clientSize(), (TwipsSize{994 * 15, 778 * 15}));
    expectLaidOutWithin(form);
    const TwipsRect list = form.filFile.placement();
    const TwipsRect results = form.lstResults.placement();
    EXPECT_EQ(list.height, listBefore.height + 3000) << "half the extra height";
    EXPECT_EQ(list.width, listBefore.width);
    EXPECT_EQ(results.width, resultsBefore.width + 9000);
    EXPECT_EQ(results.height, resultsBefore.height + 3000);
    // 778 pixels are 11670 twips, and a 120-twip margin puts the bottom of the results at 11550.
    EXPECT_EQ(results.top + results.height, 778 * 15 - 120) << "down to the bottom margin";
    const TwipsRect browse = form.Command2.placement();
    EXPECT_EQ(browse.left, browseBefore.left);
    EXPECT_EQ(browse.top, browseBefore.top + 3000) << "below the list, as drawn";

    // A resize below the drawn size is held at 394 by 378, so both placements return exactly to
    // their start values.
    window.resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(clientOf(form)->size(), QSize(394, 378)) << "never smaller than drawn";
    EXPECT_EQ(form.filFile.placement(), listBefore);
    EXPECT_EQ(form.lstResults.placement(), resultsBefore);
}

TEST_F(frmMainTest, MaximisedItFillsTheScreenWithNothingOutside) {
    frmMain& form = start();
    form.setMaximised(true);
    QApplication::processEvents();
    EXPECT_TRUE(form.maximised());
    EXPECT_GT(clientOf(form)->width(), 394);
    EXPECT_GT(clientOf(form)->height(), 378);
    expectLaidOutWithin(form);
}

TEST_F(frmMainRestartTest, SizePositionAndMaximisedAreRememberedBesideTheSettings) {
    {
        frmMain& form = restart();
        QMainWindow& window = *windowOf(form);
        // 394+150 = 544 and 378+60 = 438 pixels are stored as 8160 and 6570 twips, and the move to
        // 40,30 is stored as 600,450.
        window.resize(window.size() + QSize(150, 60));
        window.move(40, 30);
        QApplication::processEvents();
        // The keys are read only after the form is closed and its unloaded form deleted.
        form.close();
        deleteUnloadedForms();
    }
    const auto keys = [&] {
        std::string text;
        for (const char* key : {kWindowLeftKey, kWindowTopKey, kWindowWidthKey, kWindowHeightKey,
                                kWindowMaximisedKey})
            text += std::string(key) + "=" + settings.read(application, "a", key) + "\n";
        return text;
    };
    EXPECT_EQ(keys(), R"(windowleft=600
windowtop=450
windowwidth=8160
windowheight=6570
windowmaximized=0
)");

    frmMain& again = restart();
    EXPECT_EQ(windowOf(again)->pos(), QPoint(40, 30));
    EXPECT_EQ(again.clientSize(), (TwipsSize{8160, 6570}));
    expectLaidOutWithin(again);
}

TEST_F(frmMainRestartTest, APlacementOffEveryScreenOrMissingOpensCentredAsDrawn) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* left;
        const char* width;
    };
    // Three stored placements that can't be used: a left edge far past any screen, empty values,
    // and a width that isn't a number. Each must open inside the available screen area, centred
    // horizontally to within 2 pixels.
    for (const Case& c : {Case{"150000", "8160"},  // a screen since unplugged
                          Case{"", ""},            // settings from before
                          Case{"600", "wide"}}) {
        // The same keys are overwritten on each pass, so every case starts from its own placement
        // alone.
        storeSetting(kWindowLeftKey, c.left);
        storeSetting(kWindowTopKey, "450");
        storeSetting(kWindowWidthKey, c.width);
        storeSetting(kWindowHeightKey, "6570");
        storeSetting(kWindowMaximisedKey, "0");
        frmMain& form = restart();
        QMainWindow& window = *windowOf(form);
        EXPECT_TRUE(screen.contains(window.frameGeometry())) << c.left;
        EXPECT_LE(std::abs(window.frameGeometry().center().x() - screen.center().x()), 2) << c.left;
        form.close();
        deleteUnloadedForms();
    }
}

TEST_F(frmMainTest, AnEmptyMapsFolderSettingSaysWhereToChooseIt) {
    storeSetting("rtcwdir", rtcwmaps.pathText());
    frmMain& form = start();
    // The hint names the settings entry for the current mode; rtcwdir is set, so the RTCW mode
    // shows no hint.
    EXPECT_EQ(form.filFile.emptyText(), "Choose your maps folder: Settings, Quake 3 Map Directory");
    form.itemModeET.click();
    EXPECT_EQ(form.filFile.emptyText(),
              "Choose your maps folder: Settings, Wolfenstein: Enemy Territory Directory");
    form.itemModeRTCW.click();
    EXPECT_EQ(form.filFile.emptyText(), "");
}

TEST_F(frmMainTest, ALongPathIsCutInTheMiddleWithTheWholeOfItInTheTip) {
    FolderWith deep;
    // A 120-character folder name makes the path too long for the label: the shown caption is
    // shorter, while caption and tool tip keep the whole path.
    const std::string folder = deep.filePath(std::string(120, 'd'));
    std::filesystem::create_directories(folder + "/maps");
    const std::string path = folder + "/maps/czest2ctf.bsp";
    std::ofstream(path) << "IBSP";
    person.answers = {path};
    frmMain& form = start();
    form.Command2.click();
    EXPECT_EQ(form.lblBSP.caption(), path);
    EXPECT_EQ(form.lblBSP.toolTip(), path);
    const std::string shown = form.lblBSP.shownCaption();
    EXPECT_LT(shown.size(), path.size());
    // The shown text keeps the file name whole at its end and marks the cut with a marker just
    // before a slash.
    EXPECT_NE(shown.find("\xE2\x80\xA6/"), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("/czest2ctf.bsp")) << shown;
    EXPECT_EQ(widgetOf(form.lblBSP)->font(), widgetOf(form.Label1)->font()) << "the form's font";
}

TEST_F(frmMainTest, DroppedFilesAreTakenAsBrowseTakesThemOrRefusedWithTheReason) {
    storeSetting("q3dir", q3maps.pathText());
    frmMain& form = start();
    // A single dropped map is taken as Browse takes it: the caption, pickedByBrowse and the common
    // dialog's file title all follow it.
    form.dropFiles({etmaps.filePath("oasis.bsp")});
    EXPECT_EQ(form.lblBSP.caption(), etmaps.filePath("oasis.bsp"));
    EXPECT_TRUE(state.pickedByBrowse);
    EXPECT_EQ(form.CommonDialog1.fileTitle(), "oasis.bsp");

    struct Refused {
        std::string path;
        const char* reason;
    };
    for (const Refused& drop :
         {Refused{q3maps.filePath("readme.txt"),
                  "readme.txt is neither a .bsp map nor a .pk3 archive: drop .bsp maps or .pk3 "
                  "archives on the window."},
          Refused{q3maps.pathText(),
                  " is not a file: drop .bsp maps or .pk3 archives on the window."}}) {
        dialogs.shown.clear();
        // Each drop pairs a valid map with a bad path. The whole drop is refused with one Error
        // dialog giving the reason, and the earlier oasis.bsp stays selected.
        form.dropFiles({q3maps.filePath("q3dm2.bsp"), drop.path});
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(dialogs.shown[0].text.ends_with(drop.reason)) << dialogs.shown[0].text;
        EXPECT_EQ(dialogs.shown[0].title, "Error");
        EXPECT_EQ(form.lblBSP.caption(), etmaps.filePath("oasis.bsp")) << "nothing half taken";
    }
}

TEST_F(frmMainTest, FilesDraggedFromTheFileManagerAreTakenOnceTheDropIsOver) {
    frmMain& form = start();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(etmaps.filePath("oasis.bsp")))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(windowOf(form), &enter);
    // The enter has to be accepted for the window to take the drop that follows.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(windowOf(form), &drop);
    // Right after the drop the caption is unchanged, because the files are taken only when queued
    // events run.
    EXPECT_EQ(form.lblBSP.caption(), "(No File Selected)")
        << "the file manager is not kept waiting";
    QApplication::processEvents();
    EXPECT_EQ(form.lblBSP.caption(), etmaps.filePath("oasis.bsp"));
}

TEST_F(frmMainRunsTest, ThreeDroppedMapsGoInOneRunAfterDecompile) {
    frmMain& form = startWithConverter();
    form.dropFiles({q3maps.filePath("q3dm2.bsp"), etmaps.filePath("oasis.bsp"),
                    q3maps.filePath("q3dm17.bsp")});
    // The first map names the selection, and the count covers the other two.
    EXPECT_EQ(form.lblBSP.caption(), q3maps.filePath("q3dm2.bsp") + " (and 2 more maps)");
    EXPECT_TRUE(launcher.launched.empty()) << "nothing starts before Decompile";

    form.Command1.click();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    ASSERT_EQ(launcher.launched.size(), 1u);
    // One launch covers all three maps, each listed as waiting with empty result columns, and the
    // selection is cleared.
    EXPECT_EQ(rowsOf(form.lstResults),
              "waiting | q3dm2.bsp |  | \n"
              "waiting | oasis.bsp |  | \n"
              "waiting | q3dm17.bsp |  | \n");
    EXPECT_EQ(form.lblBSP.caption(), "(No File Selected)");

    // Once the run has ended, every Result can be read whole.
    endScript();
    // Column widths are in twips while font advances are in pixels, so each advance is scaled by
    // 15 before comparing; each row's tool tip must also carry the whole result.
    const std::vector<int> widths = form.lstResults.columnWidthsTwips();
    const QFontMetrics metrics(widgetOf(form.lstResults)->font());
    for (std::size_t row = 0; row < form.lstResults.rowCount(); ++row) {
        const std::string result = form.lstResults.row(row)[2];
        EXPECT_GT(widths[2], metrics.horizontalAdvance(QString::fromStdString(result)) * 15)
            << result;
        EXPECT_NE(form.lstResults.rowToolTip(row).find("Result: " + result), std::string::npos);
    }
}

}  // namespace

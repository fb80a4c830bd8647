/*
 * Shared fixtures for the main window tests. frmMainTest builds the program's services over
 * recording fakes, a settings store of its own and three folders of maps. start() then registers
 * every form and shows the main one, waiting until it is on screen. Settings must be stored before
 * start() so the window finds them when it loads. frmMainRunsTest adds a converter folder and a
 * recorder for opened folders, and endScript() lets a test finish a launched run.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "Application.h"
#include "DialogTestBed.h"
#include "FormCatalog.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "GuiFakes.h"
#include "QtBodies.h"
#include "StandInConverters.h"
#include "UserSettingsStore.h"
#include "frmMain.h"

// The main window started as the program starts it, over fakes, with a
// settings store of its own and three game folders.
class frmMainTest : public testing::Test {
  protected:
    // Forms unloaded during the test are deleted here, so none is left behind after the fixture
    // ends.
    ~frmMainTest() override { deleteUnloadedForms(); }

    void storeSetting(const std::string& key, const std::string& value) {
        settings.write(application, "a", key, value);
    }

    // Starts the program as it starts for a person: load, then show.
    frmMain& start() {
        addForms(forms, services);
        auto* form = static_cast<frmMain*>(forms.show(kFrmMain));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(windowOf(*form)));
        return *form;
    }

    void clickFile(frmMain& form, const std::string& name) { ::clickFile(form.filFile, name); }

    std::vector<bool> modeChecks(const frmMain& form) {
        return {form.itemModeQ3.checked(), form.itemModeRTCW.checked(), form.itemModeET.checked()};
    }

    ProgramState state;
    UserSettingsStore settings;
    CountingStore store{settings};
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    Utf8ScriptEncoder encoder;
    StandInConverters converters;
    ConverterWatch converter{state, converters, kTestCheckLimit};
    std::string application = uniqueApplicationName();
    // Members are built in declaration order, so services is declared after every member it is
    // constructed from; moving it up would hand it members not yet built.
    FormServices services{state, store, application, dialogs, launcher, encoder, converter};
    int programEnds = 0;
    // The callback counts each end of the program that the registry reports, for tests that check
    // closing.
    FormRegistry forms{[this] { ++programEnds; }};
    ScriptedPrompt person;
    FolderWith q3maps{"q3dm17.bsp", "q3dm2.bsp", "readme.txt"};
    FolderWith etmaps{"oasis.bsp"};
    FolderWith rtcwmaps{"mp_beach.bsp", "mp_base.bsp"};
};

// Flattens the list into one line per row, each cell followed by " | ", so a whole table compares
// as one string; an empty list gives an empty string.
inline std::string rowsOf(const ResultsList& list) {
    std::string text;
    for (std::size_t row = 0; row < list.rowCount(); ++row) {
        for (const std::string& cell : list.row(row)) text += cell + " | ";
        text += "\n";
    }
    return text;
}

class frmMainRunsTest : public frmMainTest {
  protected:
    frmMain& startWithConverter() {
        storeSetting("q3dir", q3maps.pathText());
        storeSetting("q3mapdir", converterFolder.pathText());
        storeSetting("q3map", converterFolder.pathText() + "/q3map2");
        // Folders the program asks to open are recorded instead of opened, returning success each
        // time.
        services.openFolder = [this](const std::string& folder) {
            opened.push_back(folder);
            return true;
        };
        return start();
    }
    void endScript() {
        launcher.end(ScriptEnded{converterFolder.pathText() + "/bsp2map.bat"});
        // Events are processed so the window handles the run's end before the test reads the
        // results.
        Application::processEvents();
    }

    FolderWith converterFolder;
    std::vector<std::string> opened;
};

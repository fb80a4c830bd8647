#include <gtest/gtest.h>

#include <fstream>

#include "DecompileFixture.h"
#include "decompile/DecompileChecks.h"

namespace {

using DecompileRunTest = DecompileFixture;

TEST_F(DecompileRunTest, WorkedExampleIsWrittenByteForByte) {
    WorkingFolder inTemp(temp.path());
    fs::copy_file(testData("etbox.bsp"), R"(C:\et\etmain\maps\mymap.bsp)");
    state.gamemode = kGameET;
    state.q3map = R"(C:\tools\q3map2\q3map2.exe)";
    state.q3mapdir = R"(C:\tools\q3map2)";
    state.bspPath = R"(C:\et\etmain\maps\mymap.bsp)";
    inputs = {true, R"(C:\et\etmain\maps)", ""};
    DecompileServices services{dialogs, launcher, encoder, '\\', {}};
    std::ofstream(R"(C:\tools\q3map2\bsp2map-status.txt)") << "map 1 ended\r\n";

    const std::optional<LaunchedRun> launched = DecompileRun(state, inputs, services);

    // The seven lines in their order, with the guards that keep a stale or a
    // failed result from being copied back, and each step reported.
    const std::string expected = expectedScript(R"(cd\
@echo map 1 begun >> "C:\tools\q3map2\bsp2map-status.txt"
if exist "C:\tools\q3map2\mymap_converted.map" del "C:\tools\q3map2\mymap_converted.map"
copy /y "C:\et\etmain\maps\mymap.bsp" "C:\tools\q3map2\mymap.bsp"
@if errorlevel 1 echo map 1 not copied in >> "C:\tools\q3map2\bsp2map-status.txt"
if not errorlevel 1 C:\tools\q3map2\q3map2.exe -convert -format map -v -game et "C:\tools\q3map2\mymap.bsp"
@if errorlevel 1 echo map 1 converter failed >> "C:\tools\q3map2\bsp2map-status.txt"
@if not errorlevel 0 echo map 1 converter failed >> "C:\tools\q3map2\bsp2map-status.txt"
if errorlevel 1 del "C:\tools\q3map2\mymap_converted.map"
if not errorlevel 0 del "C:\tools\q3map2\mymap_converted.map"
@if exist "C:\tools\q3map2\mymap_converted.map" echo map 1 converted >> "C:\tools\q3map2\bsp2map-status.txt"
pause
del "C:\tools\q3map2\mymap.bsp"
@if not exist "C:\tools\q3map2\mymap_converted.map" echo map 1 no result >> "C:\tools\q3map2\bsp2map-status.txt"
copy /-y "C:\tools\q3map2\mymap_converted.map" "C:\et\etmain\maps\mymap.map"
@if errorlevel 1 echo map 1 not copied back >> "C:\tools\q3map2\bsp2map-status.txt"
@if errorlevel 1 if exist "C:\tools\q3map2\mymap_converted.map" pause
del "C:\tools\q3map2\mymap_converted.map"
@echo map 1 ended >> "C:\tools\q3map2\bsp2map-status.txt"
)",
                                                "", "");
    EXPECT_EQ(readBytes(temp.path() / R"(C:\tools\q3map2\bsp2map.bat)"), expected);
    EXPECT_EQ(launcher.launched, std::vector<std::string>{R"(C:\tools\q3map2\bsp2map.bat)"});
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(state.bspTitle, "mymap.bsp");
    EXPECT_EQ(state.workPath, R"(C:\tools\q3map2\mymap.bsp)");
    EXPECT_FALSE(fs::exists(R"(C:\tools\q3map2\bsp2map-status.txt)"))
        << "a status file left by an earlier run would speak for this one";
    ASSERT_TRUE(launched);
    EXPECT_EQ(launched->statusPath, R"(C:\tools\q3map2\bsp2map-status.txt)");
    ASSERT_EQ(launched->maps.size(), 1u);
    EXPECT_EQ(launched->maps[0].mapPath, R"(C:\et\etmain\maps\mymap.map)");
    EXPECT_EQ(
        launched->maps[0].madeFiles,
        (std::vector<std::string>{R"(C:\tools\q3map2\mymap.bsp)", R"(C:\tools\q3map2\mymap.ase)"}));
}

TEST_F(DecompileRunTest, WithoutPauseThereIsNoPauseLine) {
    inputs.pauseTicked = false;
    run();
    EXPECT_EQ(script(), expectedScript(R"(cd\
@echo map 1 begun >> "DIR/bsp2map-status.txt"
if exist "DIR/box_converted.map" del "DIR/box_converted.map"
copy /y "MAPS/box.bsp" "DIR/box.bsp"
@if errorlevel 1 echo map 1 not copied in >> "DIR/bsp2map-status.txt"
if not errorlevel 1 DIR/q3map2 -convert -format map -v "DIR/box.bsp"
@if errorlevel 1 echo map 1 converter failed >> "DIR/bsp2map-status.txt"
@if not errorlevel 0 echo map 1 converter failed >> "DIR/bsp2map-status.txt"
if errorlevel 1 del "DIR/box_converted.map"
if not errorlevel 0 del "DIR/box_converted.map"
@if exist "DIR/box_converted.map" echo map 1 converted >> "DIR/bsp2map-status.txt"
del "DIR/box.bsp"
@if not exist "DIR/box_converted.map" echo map 1 no result >> "DIR/bsp2map-status.txt"
copy /-y "DIR/box_converted.map" "MAPS/box.map"
@if errorlevel 1 echo map 1 not copied back >> "DIR/bsp2map-status.txt"
@if errorlevel 1 pause
del "DIR/box_converted.map"
@echo map 1 ended >> "DIR/bsp2map-status.txt"
)",
                                       temp / "q3map2.5", temp / "maps"));
}

TEST_F(DecompileRunTest, MapInTheConverterFolderIsNeitherCopiedNorDeleted) {
    const std::string dir = temp / "q3map2.5";
    const struct {
        const char* what;
        std::string bspPath;
        std::string listPath;
    } cases[] = {
        {"the same path", dir + "/box.bsp", dir},
        {"another path to the same file", temp / "link/box.bsp", temp / "link"},
    };
    fs::create_directory_symlink(dir, temp / "link");
    fs::copy_file(testData("testbox.bsp"), dir + "/box.bsp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.bspPath = c.bspPath;
        inputs.listPath = c.listPath;
        run();
        EXPECT_EQ(script(), expectedScript(R"(cd\
@echo map 1 begun >> "DIR/bsp2map-status.txt"
if exist "DIR/box_converted.map" del "DIR/box_converted.map"
DIR/q3map2 -convert -format map -v "DIR/box.bsp"
@if errorlevel 1 echo map 1 converter failed >> "DIR/bsp2map-status.txt"
@if not errorlevel 0 echo map 1 converter failed >> "DIR/bsp2map-status.txt"
if errorlevel 1 del "DIR/box_converted.map"
if not errorlevel 0 del "DIR/box_converted.map"
@if exist "DIR/box_converted.map" echo map 1 converted >> "DIR/bsp2map-status.txt"
pause
@if not exist "DIR/box_converted.map" echo map 1 no result >> "DIR/bsp2map-status.txt"
copy /-y "DIR/box_converted.map" "MAPS/box.map"
@if errorlevel 1 echo map 1 not copied back >> "DIR/bsp2map-status.txt"
@if errorlevel 1 if exist "DIR/box_converted.map" pause
del "DIR/box_converted.map"
@echo map 1 ended >> "DIR/bsp2map-status.txt"
)",
                                           dir, c.listPath));
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST_F(DecompileRunTest, FileWhereTheWorkingCopyGoesIsKeptUnlessItIsTheSameMap) {
    const std::string workPath = temp / "q3map2.5/box.bsp";
    // A copy left by an interrupted run goes on; another map of that name is refused.
    fs::copy_file(testData("testbox.bsp"), workPath);
    run();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(launcher.launched.size(), 1u);

    fs::remove(scriptPath());
    launcher.launched.clear();
    fs::copy_file(testData("etbox.bsp"), workPath, fs::copy_options::overwrite_existing);
    state.bspPath = temp / "maps/box.bsp";
    run();
    expectStoppedWith("Another file already lies where the map's working copy goes:\n" + workPath +
                      "\n");
    EXPECT_NE(dialogs.shown[0].text.find("Move or rename"), std::string::npos);
    EXPECT_EQ(readBytes(workPath), readBytes(testData("etbox.bsp")));
    EXPECT_FALSE(scriptWritten());
    EXPECT_FALSE(state.bspPath.empty());
}

TEST_F(DecompileRunTest, SecondDecompileWhileTheFirstRunsThereIsRefused) {
    launcher.busyFolders = {state.q3mapdir};
    std::ofstream(scriptPath()) << "the running script";
    run();
    expectStoppedWith("A decompile is still running in the q3map2 folder:\n" + state.q3mapdir);
    EXPECT_EQ(script(), "the running script");
    EXPECT_FALSE(state.bspPath.empty());
}

TEST_F(DecompileRunTest, RelativePathsAreRefusedNamingTheSetting) {
    const struct {
        std::string ProgramState::*field;
        const char* value;
        const char* setting;
    } cases[] = {
        {&ProgramState::q3mapdir, "tmp", "Q3Map2 Directory"},
        {&ProgramState::q3map, "q3map2.5/q3map2", "Q3Map2 Directory"},
        {&ProgramState::bspPath, "maps/box.bsp", "Quake 3 Map Directory"},
    };
    WorkingFolder inTemp(temp.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        dialogs = RecordingDialogs();
        state.q3map = temp / "q3map2.5/q3map2";
        state.q3mapdir = temp / "q3map2.5";
        state.bspPath = temp / "maps/box.bsp";
        state.*c.field = c.value;
        fs::create_directories(temp.path() / "tmp");
        run();
        expectStoppedWith("This path is not a full path");
        EXPECT_NE(dialogs.shown[0].text.find(std::string("\n") + c.value + "\n"),
                  std::string::npos);
        EXPECT_NE(dialogs.shown[0].text.find(c.setting), std::string::npos);
        EXPECT_FALSE(scriptWritten());
        EXPECT_FALSE(fs::exists(temp.path() / "tmp/bsp2map.bat"));
    }
}

TEST(AbsolutePath, AsEachSystemReadsIt) {
    const struct {
        const char* path;
        char separator;
        bool absolute;
    } cases[] = {
        {"/opt/q3map2", '/', true},  {"opt/q3map2", '/', false}, {"", '/', false},
        {R"(C:\tools)", '\\', true}, {"C:/tools", '\\', true},   {R"(\\server\share)", '\\', true},
        {R"(\tools)", '\\', false},  {"C:tools", '\\', false},   {"tmp", '\\', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAbsolutePath(c.path, c.separator), c.absolute) << c.path;
}

TEST_F(DecompileRunTest, ConverterLineAsksForTheChosenFormat) {
    for (const char* format : {"map_bp", "map_220"}) {
        state.bspPath = temp / "maps/box.bsp";
        state.format = format;
        state.converterFormats = {"map", "map_bp", "map_220"};
        run();
        const std::string dir = temp / "q3map2.5";
        EXPECT_NE(script().find("\r\nif not errorlevel 1 " + dir + "/q3map2 -convert -format " +
                                format + " -v \"" + dir + "/box.bsp\"\r\n"),
                  std::string::npos)
            << script();
        // The converter leaves NAME_converted.map whatever the format.
        EXPECT_NE(script().find("copy /-y \"" + dir + "/box_converted.map\""), std::string::npos);
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DecompileRunTest, FormatTheConverterIsNotKnownToWriteIsNeverPassedToIt) {
    state.format = "map_bp";
    for (const std::vector<std::string>& known :
         {std::vector<std::string>{}, std::vector<std::string>{"map", "map_220"}}) {
        dialogs.shown.clear();
        state.converterFormats = known;
        run();
        expectStoppedWith("The chosen q3map2 is not known to write the output format map_bp.");
        EXPECT_FALSE(scriptWritten());
        EXPECT_FALSE(state.bspPath.empty());
    }
}

TEST_F(DecompileRunTest, UnknownGameModeIsToldAndTheScriptStillRunsWithoutTheConverter) {
    state.gamemode = 7;
    run();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "No game mode selected!");
    EXPECT_EQ(dialogs.shown[0].title, "Error");
    EXPECT_EQ(script().find("-convert"), std::string::npos);
    EXPECT_NE(script().find("pause\r\n"), std::string::npos);
    EXPECT_EQ(launcher.launched, std::vector<std::string>{scriptPath()});
    EXPECT_TRUE(state.bspPath.empty());
}

TEST_F(DecompileRunTest, NothingSelectedIsToldAndNothingIsWritten) {
    state.bspPath.clear();
    run();
    expectStoppedWith("You must select a file to decompile!");
    EXPECT_FALSE(scriptWritten());
}

TEST_F(DecompileRunTest, SelectionIsClearedAfterARunSoASecondRunAsksForAFile) {
    run();
    EXPECT_TRUE(state.bspPath.empty());
    EXPECT_EQ(launcher.launched.size(), 1u);
    fs::remove(scriptPath());
    launcher.launched.clear();
    run();
    expectStoppedWith("You must select a file to decompile!");
    EXPECT_FALSE(scriptWritten());
}

TEST_F(DecompileRunTest, TitleIsTheSelectedFileNameWhereverTheListHasMovedSince) {
    for (const char* listPath : {"/", "/a/much/longer/folder/than/the/selection/has"}) {
        state.bspPath = temp / "maps/box.bsp";
        inputs.listPath = listPath;
        run();
        EXPECT_EQ(state.bspTitle, "box.bsp");
        EXPECT_EQ(state.workPath, temp / "q3map2.5/box.bsp");
    }
}

TEST_F(DecompileRunTest, TitleOfABrowsedMapComesFromTheChooser) {
    state.pickedByBrowse = true;
    inputs.chooserFileTitle = "chosen.bsp";
    run();
    EXPECT_EQ(state.bspTitle, "chosen.bsp");
    EXPECT_EQ(state.workPath, temp / "q3map2.5/chosen.bsp");
}

TEST_F(DecompileRunTest, MissingConverterFolderIsToldAndNothingIsWritten) {
    WorkingFolder inTemp(temp.path());
    state.q3mapdir.clear();
    run();
    expectStoppedWith("The q3map2 location must be set first.");
    EXPECT_NE(dialogs.shown[0].text.find("Q3Map2 Directory"), std::string::npos);
    EXPECT_FALSE(fs::exists(temp.path() / "bsp2map.bat"));
    EXPECT_FALSE(fs::exists("/bsp2map.bat"));
    EXPECT_FALSE(state.bspPath.empty());
}

TEST_F(DecompileRunTest, PathsTheInterpreterWouldMisreadAreRefused) {
    WorkingFolder inTemp(temp.path());
    struct Case {
        std::string ProgramState::*field;
        const char* value;
    };
    const Case cases[] = {
        {&ProgramState::bspPath, "say \"hi\".bsp"},
        {&ProgramState::bspPath, "two\nlines.bsp"},
        {&ProgramState::q3map, "/opt/q3\tmap2"},
        {&ProgramState::q3mapdir, "/opt/\x1b[31m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        dialogs.shown.clear();
        state.bspPath = temp / "maps/box.bsp";
        state.*c.field = c.value;
        if (c.field == &ProgramState::bspPath) fs::copy_file(testData("testbox.bsp"), c.value);
        run();
        expectStoppedWith("This path cannot be written into the conversion script");
        EXPECT_NE(dialogs.shown[0].text.find(c.value), std::string::npos);
        EXPECT_FALSE(scriptWritten());
        EXPECT_FALSE(state.bspPath.empty());
        state = ProgramState{};
        state.q3map = temp / "q3map2.5/q3map2";
        state.q3mapdir = temp / "q3map2.5";
    }
}

TEST_F(DecompileRunTest, ControlCharacterInTheChoosersTitleIsRefused) {
    state.pickedByBrowse = true;
    inputs.chooserFileTitle = "box\r.bsp";
    run();
    expectStoppedWith("This path cannot be written into the conversion script");
    EXPECT_FALSE(scriptWritten());
}

TEST_F(DecompileRunTest, PathOutsideTheConsoleCodePageIsRefused) {
    AsciiOnlyEncoder asciiOnly;
    state.bspPath = temp / "maps/kärtchen.bsp";
    fs::copy_file(testData("testbox.bsp"), state.bspPath);
    DecompileServices services{dialogs, launcher, asciiOnly, '/', {}};
    DecompileRun(state, inputs, services);
    expectStoppedWith("This path holds characters that the command interpreter's code page");
    EXPECT_NE(dialogs.shown[0].text.find("kärtchen.bsp"), std::string::npos);
    EXPECT_FALSE(scriptWritten());
}

TEST_F(DecompileRunTest, ScriptThatCannotBeWrittenIsToldAndNotLaunched) {
    state.q3mapdir = temp / "no such folder";
    run();
    expectStoppedWith("The conversion script could not be written:");
    EXPECT_NE(dialogs.shown[0].text.find(temp / "no such folder/bsp2map.bat"), std::string::npos);
    EXPECT_NE(dialogs.shown[0].text.find("No such file or directory"), std::string::npos);
    EXPECT_FALSE(state.bspPath.empty());
}

TEST_F(DecompileRunTest, ScriptThatCannotBeStartedIsToldAndTheSelectionKept) {
    launcher.failure = "no terminal";
    run();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "The conversion script could not be started:\n" + scriptPath() + "\nno terminal");
    EXPECT_TRUE(scriptWritten());
    EXPECT_FALSE(state.bspPath.empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <functional>
#include <set>

#include "DialogTestBed.h"
#include "FolderWith.h"
#include "FormCatalog.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "GuiFakes.h"
#include "ProcessRun.h"
#include "QtBodies.h"
#include "StandInConverters.h"
#include "UserSettingsStore.h"
#include "ZipBuilder.h"
#include "frmMain.h"

namespace {

namespace fs = std::filesystem;

// Runs the script with bsp2map-run at once, as the terminal would, with the
// person's keys, then reports its end as the real launcher does.
class RunnerLauncher : public ScriptLauncher {
  public:
    std::optional<std::string> launch(const std::string& scriptPath) override {
        launched.push_back(scriptPath);
        if (beforeRun) beforeRun();
        if (runsScript) {
            // A limit on the size of the files it writes stands for a full disk.
            result = runProcess(
                {"/bin/sh", "-c", shellSetup + "exec \"$0\" \"$1\"", BSP2MAP_RUN_PATH, scriptPath},
                keys);
        }
        reportEnded(ScriptEnded{scriptPath});
        return std::nullopt;
    }
    bool runningIn(const std::string&) override { return false; }

    std::vector<std::string> launched;
    std::string keys;
    std::string shellSetup;
    std::function<void()> beforeRun;
    bool runsScript = true;  // false: the console was closed before the script went far
    ProcessResult result;
};

std::string rowsOf(const ResultsList& list) {
    std::string text;
    for (std::size_t row = 0; row < list.rowCount(); ++row) {
        for (const std::string& cell : list.row(row)) text += cell + " | ";
        text += "\n";
    }
    return text;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A converter as a shell script: it leaves a mark that it ran, then does what
// the case says with its last argument, the working copy, in $map.
std::string converterScript(const std::string& marker, const std::string& body) {
    return "#!/bin/sh\ntouch '" + marker + "'\nfor map; do :; done\n" + body + "\n";
}

// A single map decompiled through the window beside an existing .map, the
// script run by the real runner: the row tells what happened, the good .map
// stays, and nothing of the run is left in the converter's folder.
class frmMainOutcomeTest : public testing::Test {
  protected:
    ~frmMainOutcomeTest() override { deleteUnloadedForms(); }

    frmMain& start() { return start(maps); }
    frmMain& start(const FolderWith& mapFolder) {
        settings.write(application, "a", "q3dir", mapFolder.pathText());
        settings.write(application, "a", "q3mapdir", tools.pathText());
        settings.write(application, "a", "q3map", tools.filePath("q3map2"));
        addForms(forms, services);
        auto* form = static_cast<frmMain*>(forms.show(kFrmMain));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(windowOf(*form)));
        return *form;
    }
    void setConverter(const std::string& body) {
        tools.write("q3map2", converterScript(marker(), body));
        fs::permissions(tools.filePath("q3map2"), fs::perms::owner_all);
    }
    std::string marker() const { return scratch.filePath("converter-ran"); }

    ProgramState state;
    UserSettingsStore settings;
    RecordingDialogs dialogs;
    RunnerLauncher launcher;
    Utf8ScriptEncoder encoder;
    StandInConverters converters;
    ConverterWatch converter{state, converters, kTestCheckLimit};
    std::string application = uniqueApplicationName();
    FormServices services{state, settings, application, dialogs, launcher, encoder, converter};
    FormRegistry forms{[] {}};
    FolderWith maps{"box.bsp"};
    FolderWith tools;
    FolderWith scratch;
};

TEST_F(frmMainOutcomeTest, AFailedDecompileBesideAnExistingMapIsShownAsFailed) {
    const std::string converted = R"("${map%.bsp}_converted.map")";
    // A converted map larger than the size the full disk still takes.
    scratch.write("big.map", std::string(64 * 1024, '/'));
    struct Case {
        const char* what;
        std::string converter;  // empty: there is none
        const char* keys;
        std::function<void()> beforeRun;
        const char* shellSetup;
        const char* row;
        bool converterRuns;
    };
    const Case cases[] = {
        {"the converter fails",
         "echo 'is version 47, not 46'; exit 1",
         "k",
         {},
         "",
         "failed | box.bsp | converter failed | \n",
         true},
        {"the converter does not start",
         "",
         "k",
         {},
         "",
         "failed | box.bsp | converter failed | \n",
         false},
        {"the map cannot be copied in",
         "cp '" + testData("testbox_converted.map").string() + "' " + converted, "kyk",
         [this] { fs::remove(maps.filePath("box.bsp")); }, "",
         "failed | box.bsp | could not copy the map in | \n", false},
        {"the .map is read-only and yes is answered",
         "cp '" + testData("testbox_converted.map").string() + "' " + converted, "ky\nk",
         [this] {
             fs::permissions(maps.filePath("box.map"), fs::perms::owner_write,
                             fs::perm_options::remove);
         },
         "", "failed | box.bsp | could not copy back | \n", true},
        {"the disk fills during the copy back",
         "ln '" + scratch.filePath("big.map") + "' " + converted,
         "ky\nk",
         {},
         "trap '' XFSZ; ulimit -f 16; ",
         "failed | box.bsp | could not copy back | \n",
         true},
        // q3map2 2.5.17 asked for a format it does not know writes ASE and succeeds.
        {"the converter writes .ase instead",
         R"(echo ase > "${map%.bsp}.ase")",
         "k",
         {},
         "",
         "failed | box.bsp | converter wrote no .map | \n",
         true},
    };
    frmMain& form = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(marker());
        fs::remove(tools.filePath("q3map2"));
        if (!c.converter.empty()) setConverter(c.converter);
        maps.add("box.bsp");
        maps.write("box.map", "the good map");
        fs::permissions(maps.filePath("box.map"), fs::perms::owner_write, fs::perm_options::add);
        launcher.keys = c.keys;
        launcher.shellSetup = c.shellSetup;
        launcher.beforeRun = c.beforeRun;
        form.lstResults.clear();

        clickFile(form.filFile, "box.bsp");
        form.Command1.click();
        Application::processEvents();

        ASSERT_EQ(form.lstResults.rowCount(), 1u) << launcher.result.output;
        EXPECT_EQ(rowsOf(form.lstResults), c.row) << launcher.result.output;
        EXPECT_EQ(readBytes(maps.filePath("box.map")), "the good map");
        EXPECT_EQ(fs::exists(marker()), c.converterRuns) << launcher.result.output;
        std::set<std::string> expectedLeft{"bsp2map.bat"};
        if (!c.converter.empty()) expectedLeft.insert("q3map2");
        EXPECT_EQ(namesIn(tools.pathText()), expectedLeft);
        EXPECT_EQ(form.lblProgress.caption(), "");
    }
}

// The console closed while the converter ran: the working copy the run made
// is removed once the program learns the script has ended, and the next
// decompile of that map is not refused for it.
TEST_F(frmMainOutcomeTest, AClosedConsoleLeavesNoWorkingCopyBehind) {
    setConverter("exit 0");
    maps.write("box.map", "the good map");
    launcher.runsScript = false;
    launcher.beforeRun = [this] {
        fs::copy_file(maps.filePath("box.bsp"), tools.filePath("box.bsp"));
        tools.write("box.ase", "written for this run");
        tools.write("bsp2map-status.txt", "map 1 begun \r\n");
    };
    frmMain& form = start();
    tools.write("other.bsp", "a map of the person's own");
    clickFile(form.filFile, "box.bsp");
    form.Command1.click();
    Application::processEvents();

    EXPECT_EQ(rowsOf(form.lstResults),
              "failed | box.bsp | the script stopped before this map was done | \n");
    EXPECT_EQ(namesIn(tools.pathText()),
              (std::set<std::string>{"bsp2map.bat", "other.bsp", "q3map2"}));
    EXPECT_EQ(readBytes(maps.filePath("box.map")), "the good map");
    EXPECT_TRUE(fs::exists(maps.filePath("box.bsp")));
}

// A map that already lies in the converter's folder is its own working copy:
// a closed console never takes it.
TEST_F(frmMainOutcomeTest, AMapInTheConverterFolderIsNeverRemoved) {
    setConverter("exit 0");
    tools.add("tools.bsp");
    launcher.runsScript = false;
    frmMain& form = start(tools);
    clickFile(form.filFile, "tools.bsp");
    form.Command1.click();
    Application::processEvents();

    EXPECT_EQ(form.lstResults.rowCount(), 1u);
    EXPECT_TRUE(fs::exists(tools.filePath("tools.bsp")));
}

// The two real q3map2 builds, where this machine has them and can run them.
std::vector<std::string> realConverters() {
    std::vector<std::string> found;
    for (const char* name : {"q3map2-2.5.17", "q3map2-2.5.17n"}) {
        const fs::path program = fs::path(REAL_CONVERTERS_DIR) / name;
        if (fs::exists(program) && runProcess({program.string()}).output.starts_with("2.5.17"))
            found.push_back(program.string());
    }
    return found;
}

// With a real q3map2: a map converted beside an existing .map answered "y"
// is written; 2.5.17 asked for brush primitives (a check that found the fork
// at that path, since replaced) writes .ase and succeeds, which is a failed
// row, and its .ase is not left behind.
TEST_F(frmMainOutcomeTest, RealConvertersWriteTheMapOrSayWhyNot) {
    const std::vector<std::string> builds = realConverters();
    if (builds.size() < 2) GTEST_SKIP() << "the real q3map2 builds do not run here";
    maps.write("box.bsp", readBytes(testData("testbox.bsp")));
    converters.add(tools.filePath("q3map2"), kFork17n);
    settings.write(application, "a", "format", "map_bp");
    frmMain& form = start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.converterFormats.empty(); }, 5000));
    for (const std::string& build : builds) {
        for (const char* format : {"map", "map_bp"}) {
            SCOPED_TRACE(build + " " + format);
            fs::remove(tools.filePath("q3map2"));
            fs::copy_file(build, tools.filePath("q3map2"));
            state.format = format;
            maps.write("box.map", "the good map");
            launcher.keys = "ky\n";
            form.lstResults.clear();
            clickFile(form.filFile, "box.bsp");
            form.Command1.click();
            Application::processEvents();

            const bool writesIt = std::string(format) == "map" || build.ends_with("n");
            EXPECT_EQ(rowsOf(form.lstResults),
                      writesIt
                          ? "written | box.bsp | all of it: 6 brushes, 0 patches, 2 entities in " +
                                maps.filePath("box.map") + " | \n"
                          : "failed | box.bsp | converter wrote no .map | \n")
                << launcher.result.output;
            EXPECT_EQ(readBytes(maps.filePath("box.map")) == "the good map", !writesIt);
            EXPECT_EQ(namesIn(tools.pathText()), (std::set<std::string>{"bsp2map.bat", "q3map2"}));
        }
    }
}

// The converter's folder on a disk that fills while q3map2 2.5.17 writes: it
// writes a cut-off .map and exits 0, and the person answers yes. The good
// .map is back afterwards, the cut-off one kept beside it, and the row says both.
TEST_F(frmMainOutcomeTest, AGoodMapSurvivesAFullDiskInTheConverterFolder) {
    const std::vector<std::string> builds = realConverters();
    if (builds.empty()) GTEST_SKIP() << "the real q3map2 builds do not run here";
    maps.write("box.bsp", readBytes(testData("testbox.bsp")));
    maps.write("box.map", readBytes(testData("testbox_converted.map")));
    // Every file the converter writes stops at 2 KiB, as on a full disk.
    tools.write("q3map2",
                "#!/bin/sh\ntrap '' XFSZ\nulimit -f 4\nexec '" + builds.front() + "' \"$@\"\n");
    fs::permissions(tools.filePath("q3map2"), fs::perms::owner_all);
    launcher.keys = "ky\n";
    frmMain& form = start();
    clickFile(form.filFile, "box.bsp");
    form.Command1.click();
    Application::processEvents();

    EXPECT_EQ(readBytes(maps.filePath("box.map")), readBytes(testData("testbox_converted.map")))
        << launcher.result.output;
    EXPECT_EQ(fs::file_size(maps.filePath("box.damaged.map")), 2048u);
    EXPECT_EQ(
        rowsOf(form.lstResults),
        "cut off | box.bsp | cut off: 2 of 6 brushes, 0 of 0 patches, 1 of 2 entities; the "
        "file ends inside brush 2 of entity 0 (line 32); the .map that was there is back in " +
            maps.filePath("box.map") + ", this run's is kept as " +
            maps.filePath("box.damaged.map") + " | \n");
    // The row may be cut in its column; its tip has the verdict whole.
    EXPECT_NE(form.lstResults.rowToolTip(0).find(
                  "Result: cut off: 2 of 6 brushes, 0 of 0 patches, 1 of 2 entities; the file ends "
                  "inside brush 2 of entity 0 (line 32); the .map that was there is back in " +
                  maps.filePath("box.map") + ", this run's is kept as " +
                  maps.filePath("box.damaged.map")),
              std::string::npos)
        << form.lstResults.rowToolTip(0);
    EXPECT_EQ(namesIn(maps.pathText()),
              (std::set<std::string>{"box.bsp", "box.damaged.map", "box.map"}))
        << "the copy kept aside is gone once the check has spoken";
}

// A map inside an archive is read out of it again for the check, after its
// working copy is gone: its row says what came back as a loose map's does,
// and an archive that went while the converter ran is said in the row.
TEST_F(frmMainOutcomeTest, AMapFromAnArchiveGetsItsVerdict) {
    // q3map2 2.5.17's damage: a brush's comment and its opening brace, no more.
    // Mending takes the brace away and keeps the comment.
    std::string converted = readBytes(testData("testbox_converted.map"));
    const std::size_t brush1 = converted.find("\t// brush 1\n");
    scratch.write("lone.map", std::string(converted).insert(brush1, "\t// brush 1\n\t{\n"));
    scratch.write("mended.map", converted.insert(brush1, "\t// brush 1\n"));
    const auto copiedBack = [](const std::string& path) {
        return "cp '" + path + R"(' "${map%.bsp}_converted.map")";
    };
    const std::string archive = maps.filePath("pak9.pk3");
    const std::string mapPath = maps.filePath("arena.map");
    const struct {
        const char* what;
        std::string converter;
        std::string row;
        std::string mapAfter;
    } cases[] = {
        {"mended", copiedBack(scratch.filePath("lone.map")),
         "mended | pak9.pk3: maps/arena.bsp | mended: 1 unclosed brush removed; all of it: 6 "
         "brushes, 0 patches, 2 entities in " +
             mapPath + " | \n",
         scratch.filePath("mended.map")},
        {"the archive went meanwhile",
         copiedBack(testData("testbox_converted.map").string()) + "; rm '" + archive + "'",
         "written | pak9.pk3: maps/arena.bsp | unreadable: the map's archive could not be read "
         "again: " +
             archive + " cannot be opened: No such file or directory in " + mapPath + " | \n",
         testData("testbox_converted.map").string()},
    };
    maps.write("pak9.pk3", zipArchive({{"maps/arena.bsp", readBytes(testData("testbox.bsp"))}}));
    frmMain& form = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(mapPath);
        setConverter(c.converter);
        launcher.keys = "k";
        form.lstResults.clear();
        clickFile(form.filFile, "arena.bsp  (pak9.pk3)");
        form.Command1.click();
        Application::processEvents();

        EXPECT_EQ(rowsOf(form.lstResults), c.row) << launcher.result.output;
        // The row may be cut in its column; its tip has the verdict whole.
        const std::string verdict = c.row.substr(c.row.rfind(".bsp | ") + 7);
        EXPECT_NE(form.lstResults.rowToolTip(0).find(verdict.substr(0, verdict.size() - 4)),
                  std::string::npos)
            << form.lstResults.rowToolTip(0);
        EXPECT_EQ(namesIn(tools.pathText()), (std::set<std::string>{"bsp2map.bat", "q3map2"}));
        EXPECT_EQ(readBytes(mapPath), readBytes(c.mapAfter));
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Fakes.h"
#include "ProcessRun.h"
#include "TempFolder.h"
#include "ZipBuilder.h"
#include "decompile/DecompileBatch.h"
#include "decompile/DecompileRun.h"
#include "decompile/MapSelection.h"

namespace {

namespace fs = std::filesystem;

// Runs the script at once with bsp2map-run, as the terminal would, but without
// a window, and waits for it; the person's answers come from `answers`.
class RunnerLauncher : public ScriptLauncher {
  public:
    // The answers become the runner's whole standard input; once they are used up, input ends.
    explicit RunnerLauncher(std::string answers) : answers_(std::move(answers)) {}
    std::optional<std::string> launch(const std::string& scriptPath) override {
        result = runProcess({BSP2MAP_RUN_PATH, scriptPath}, answers_);
        if (result.exitStatus != 0) return "bsp2map-run ended with " + result.output;
        return std::nullopt;
    }
    // Reports no script as running in any folder.
    bool runningIn(const std::string&) override { return false; }
    // Left public so tests can read the runner's output after the call; stays at exitStatus -1
    // with empty output if launch is never called.
    ProcessResult result;

  private:
    std::string answers_;
};

// Lists file names only, without descending, as a set, so tests can assert the exact contents of a
// folder regardless of order and catch any leftover file.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// With no newline the whole text is returned: find gives npos, and substr(0, npos) takes
// everything.
std::string firstLineOf(const fs::path& file) {
    const std::string text = readBytes(file);
    return text.substr(0, text.find('\n'));
}

// A map in a folder whose name holds a blank and a "%", a converter in a
// folder whose name holds a ".": the names a script must carry unharmed.
class DecompileEndToEnd : public testing::Test {
  protected:
    // The converter is copied under the name q3map2 into the dotted folder, and state points at
    // both the file and its folder. Each test starts in Quake 3 mode with testbox.bsp selected.
    void SetUp() override {
        fs::create_directories(mapFolder_);
        fs::create_directories(converterFolder_);
        fs::copy_file(STAND_IN_CONVERTER_PATH, converterFolder_ / "q3map2");
        state_.q3map = (converterFolder_ / "q3map2").string();
        state_.q3mapdir = converterFolder_.string();
        state_.gamemode = kGameQuake3;
        selectFixture("testbox.bsp");
    }

    // Copies the fixture beside any earlier one and selects it as if picked from the list.
    // copy_file without options throws when the target exists, so a fixture name can be selected
    // only once per test.
    void selectFixture(const std::string& fixture) {
        fs::copy_file(testData(fixture), mapFolder_ / fixture);
        state_.bspPath = (mapFolder_ / fixture).string();
        state_.pickedByBrowse = false;
        inputs_.listPath = mapFolder_.string();
    }

    // Decompile pressed, the script run to its end with these answers.
    ProcessResult decompile(const std::string& answers) {
        RunnerLauncher launcher(answers);
        Utf8ScriptEncoder encoder;
        DecompileServices services{dialogs_, launcher, encoder, '/', {}};
        // Runs synchronously through the launcher, so on return the script, if one was launched,
        // has ended.
        DecompileRun(state_, inputs_, services);
        return launcher.result;
    }

    TempFolder root_{"corvane-end-to-end"};
    const fs::path mapFolder_ = root_.path() / "my maps 100%";
    const fs::path converterFolder_ = root_.path() / "q3map2.5";
    ProgramState state_;
    WindowInputs inputs_;
    // Keeps the messages shown and the questions asked, and gives the answers queued in `answers`.
    RecordingDialogs dialogs_;
};

TEST_F(DecompileEndToEnd, MapLandsBesideTheSelectedMapAndNothingIsLeftBehind) {
    inputs_.pauseTicked = true;
    // Nothing is typed, so the pause ends only because input runs out.
    const ProcessResult run = decompile("");  // the pause goes on when input ends

    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(firstLineOf(mapFolder_ / "testbox.map"),
              "// stand-in-q3map2 converted testbox.bsp, 4920 bytes, IBSP version 46, game quake3")
        << run.output;
    // Only the script, its status file and the converter remain in the converter folder: no copy
    // of the map or its result.
    EXPECT_EQ(namesIn(converterFolder_),
              (std::set<std::string>{"bsp2map.bat", "bsp2map-status.txt", "q3map2"}));
    EXPECT_EQ(namesIn(mapFolder_), (std::set<std::string>{"testbox.bsp", "testbox.map"}));
    EXPECT_NE(run.output.find("Press any key to continue . . . "), std::string::npos);
    EXPECT_EQ(state_.bspPath, "");
}

TEST_F(DecompileEndToEnd, ExistingMapIsKeptWhenAnswerIsNo) {
    inputs_.pauseTicked = false;
    std::ofstream(mapFolder_ / "testbox.map") << "hand-made\n";
    // No pause is ticked, so the first line of input answers the overwrite question.
    const ProcessResult run = decompile("n\n");

    // The prompt appears in the output with the typed "n" echoed after it.
    EXPECT_EQ(readBytes(mapFolder_ / "testbox.map"), "hand-made\n");
    EXPECT_NE(run.output.find("Overwrite " + (mapFolder_ / "testbox.map").string() +
                              "? (Yes/No/All): n\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(namesIn(converterFolder_),
              (std::set<std::string>{"bsp2map.bat", "bsp2map-status.txt", "q3map2"}));
}

TEST_F(DecompileEndToEnd, ExistingMapIsKeptWhenInputEnds) {
    inputs_.pauseTicked = true;
    std::ofstream(mapFolder_ / "testbox.map") << "hand-made\n";
    // Input ends at the pause, before any answer to the overwrite question, and the existing map
    // must still stay.
    decompile("");

    EXPECT_EQ(readBytes(mapFolder_ / "testbox.map"), "hand-made\n");
    EXPECT_EQ(namesIn(converterFolder_),
              (std::set<std::string>{"bsp2map.bat", "bsp2map-status.txt", "q3map2"}));
}

TEST_F(DecompileEndToEnd, ExistingMapIsReplacedAfterYes) {
    inputs_.pauseTicked = true;
    std::ofstream(mapFolder_ / "testbox.map") << "hand-made\n";
    decompile("\ny\n");  // Enter at the pause, then yes

    EXPECT_EQ(firstLineOf(mapFolder_ / "testbox.map"),
              "// stand-in-q3map2 converted testbox.bsp, 4920 bytes, IBSP version 46, game quake3");
    // The old .map waits aside until the window has checked the new one.
    EXPECT_EQ(namesIn(mapFolder_), (std::set<std::string>{"testbox.bsp", "testbox.map",
                                                           "testbox.map.before-decompile"}));
    // The old file is renamed aside, not deleted, so its contents survive byte for byte.
    EXPECT_EQ(readBytes(mapFolder_ / "testbox.map.before-decompile"), "hand-made\n");
}

TEST_F(DecompileEndToEnd, EnemyTerritoryMapInEnemyTerritoryMode) {
    selectFixture("etbox.bsp");
    state_.gamemode = kGameET;
    const ProcessResult run = decompile("");

    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_EQ(firstLineOf(mapFolder_ / "etbox.map"),
              "// stand-in-q3map2 converted etbox.bsp, 4920 bytes, IBSP version 47, game et")
        << run.output;
    EXPECT_EQ(namesIn(converterFolder_),
              (std::set<std::string>{"bsp2map.bat", "bsp2map-status.txt", "q3map2"}));
}

TEST_F(DecompileEndToEnd, SwitchingToTheMapsGameMakesItConvert) {
    selectFixture("etbox.bsp");
    state_.gamemode = kGameQuake3;
    // Index 0 picks the first choice the dialog offers.
    dialogs_.answers = {0};  // "Enemy Territory"
    const ProcessResult run = decompile("");

    ASSERT_EQ(dialogs_.asked.size(), 1u);
    // Accepting the switch changes the program's game mode itself, not just this run.
    EXPECT_EQ(state_.gamemode, kGameET);
    EXPECT_EQ(firstLineOf(mapFolder_ / "etbox.map"),
              "// stand-in-q3map2 converted etbox.bsp, 4920 bytes, IBSP version 47, game et")
        << run.output;
    EXPECT_EQ(namesIn(converterFolder_),
              (std::set<std::string>{"bsp2map.bat", "bsp2map-status.txt", "q3map2"}));
}

TEST_F(DecompileEndToEnd, MapOfAnotherGameModeIsNotTouchedWhenTheSwitchIsCancelled) {
    selectFixture("etbox.bsp");
    state_.gamemode = kGameQuake3;
    // No answer is queued, so the game-mode question is left unanswered, as in the test name's
    // cancelled switch.
    decompile("");

    EXPECT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_FALSE(fs::exists(mapFolder_ / "etbox.map"));
    // Only the converter remains: no script or status file is written when the switch is refused.
    EXPECT_EQ(namesIn(converterFolder_), (std::set<std::string>{"q3map2"}));
}

// The selected map already lies in the converter folder, so it must neither be removed as a
// working copy nor altered.
TEST_F(DecompileEndToEnd, MapInTheConverterFolderIsConvertedWhereItLiesAndKept) {
    fs::copy_file(testData("testbox.bsp"), converterFolder_ / "testbox.bsp");
    state_.bspPath = (converterFolder_ / "testbox.bsp").string();
    inputs_.listPath = converterFolder_.string();
    const ProcessResult run = decompile("");

    EXPECT_EQ(readBytes(converterFolder_ / "testbox.bsp"), readBytes(testData("testbox.bsp")));
    EXPECT_EQ(firstLineOf(converterFolder_ / "testbox.map"),
              "// stand-in-q3map2 converted testbox.bsp, 4920 bytes, IBSP version 46, game quake3")
        << run.output;
    EXPECT_EQ(namesIn(converterFolder_),
              (std::set<std::string>{"bsp2map.bat", "bsp2map-status.txt", "q3map2", "testbox.bsp",
                                     "testbox.map"}));
}

// A converter that fails after writing part of its result, with a result of
// an interrupted earlier run lying beside it: the good .map stays, even after yes.
TEST_F(DecompileEndToEnd, FailedConverterNeverReplacesTheGoodMap) {
    // Each case ends a shell-script converter differently. `ending` is its last command, and
    // `said` is what the runner is expected to print.
    const struct {
        const char* what;
        const char* ending;
        const char* said;
    } cases[] = {
        {"exit status", "exit 3", "ended with exit status 3."},
        {"crash", "kill -SEGV $$", "was ended by signal 11 (Segmentation fault)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path converter = converterFolder_ / "q3map2";
        fs::remove(converter);
        // `${1%.bsp}` strips .bsp from the converter's argument, so the half map lands beside the
        // map it was given, under a _converted.map name.
        std::ofstream(converter) << "#!/bin/sh\n"
                                    "printf '// half a map' > \"${1%.bsp}_converted.map\"\n"
                                 << c.ending << "\n";
        // owner_all includes execute, which the runner needs to start the script.
        fs::permissions(converter, fs::perms::owner_all);
        // A leftover result of the same name must be removed, not mistaken for this run's output.
        std::ofstream(converterFolder_ / "testbox_converted.map") << "// stale\n";
        std::ofstream(mapFolder_ / "testbox.map") << "the good map\n";
        state_.bspPath = (mapFolder_ / "testbox.bsp").string();

        // Enter at the pause, then "y" twice, so a yes is on hand for any overwrite question.
        const ProcessResult run = decompile("\ny\ny\n");

        EXPECT_EQ(readBytes(mapFolder_ / "testbox.map"), "the good map\n") << run.output;
        // Both the half map and the leftover result are gone from the converter folder.
        EXPECT_EQ(namesIn(converterFolder_),
                  (std::set<std::string>{"bsp2map.bat", "bsp2map-status.txt", "q3map2"}));
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Nothing was copied back."), std::string::npos);
        // Only the copy in succeeded.
        EXPECT_EQ(run.output.find("1 file(s) copied."), run.output.rfind("1 file(s) copied."));
    }
}

// Four copies with distinct names. et.bsp carries the other game's fixture while the mode stays
// Quake 3. kept.bsp gets an existing .map beside it.
TEST_F(DecompileEndToEnd, SeveralMapsInOneRunEachEndAsTheirRowsSay) {
    for (const auto& [fixture, name] : {std::pair{"testbox.bsp", "box.bsp"},
                                        {"testbox.bsp", "crash.bsp"},
                                        {"etbox.bsp", "et.bsp"},
                                        {"testbox.bsp", "kept.bsp"}})
        fs::copy_file(testData(fixture), mapFolder_ / name);
    std::ofstream(mapFolder_ / "kept.map") << "the good map";
    std::vector<BatchMap> picked;
    for (const char* name : {"box.bsp", "crash.bsp", "et.bsp", "kept.bsp"})
        picked.push_back({(mapFolder_ / name).string(), name});

    // "n" with CRLF answers the one overwrite question for kept.map, and "k" ends the pause.
    RunnerLauncher launcher("n\r\nk");
    Utf8ScriptEncoder encoder;
    DecompileServices services{dialogs_, launcher, encoder, '/', {}};
    const BatchLaunch launch = DecompileBatch(state_, picked, true, services);
    ASSERT_TRUE(launch.launched) << (dialogs_.shown.empty() ? "" : dialogs_.shown[0].text);
    // One entry per picked map, in order: an empty string means the map joined the run, otherwise
    // it gives the reason it was left out.
    EXPECT_EQ(launch.leftOut,
              (std::vector<std::string>{
                  "", "", "built for RTCW or Enemy Territory, but the game mode is Quake 3", ""}));

    // The status file is read per map in launch.maps, which holds only the maps that joined. That
    // makes three rows for four picked, with et.bsp absent.
    RunResults run(launch.maps, launch.statusPath);
    std::string rows;
    for (std::size_t i = 0; i < launch.maps.size(); ++i) {
        for (const std::string& cell : resultCells(launch.maps[i], run.read(RunPhase::Ended)[i]))
            rows += cell + " | ";
        rows += "\n";
    }
    const std::string folder = mapFolder_.string();
    EXPECT_EQ(rows, "written | box.bsp | 0 brushes, 0 patches, 2 entities in " + folder +
                        "/box.map | \n" + "failed | crash.bsp | converter failed | \n" +
                        "kept | kept.bsp | existing .map kept: " + folder + "/kept.map | \n")
        << launcher.result.output;
    EXPECT_EQ(readBytes(mapFolder_ / "kept.map"), "the good map");
    // Searching again past the first "Overwrite" must find nothing. If there were none at all,
    // npos + 1 wraps to 0 and the search still gives npos.
    EXPECT_EQ(
        launcher.result.output.find("Overwrite", launcher.result.output.find("Overwrite") + 1),
        std::string::npos)
        << "one question, for the one existing .map";
    EXPECT_EQ(namesIn(converterFolder_),
              (std::set<std::string>{"q3map2", "bsp2map.bat", "bsp2map-status.txt"}));
    EXPECT_TRUE(state_.bspPath.empty());
}

// A game as shipped: the archive in baseq3, the list showing baseq3/maps.
TEST_F(DecompileEndToEnd, MapInsideAnArchiveLandsWhereItWasPicked) {
    // The game folder name again holds a blank and a "%". The archive holds two maps, and only
    // testbox is picked.
    const fs::path game = root_.path() / "my game 100%" / "baseq3";
    fs::create_directories(game / "maps");
    writeBytes(game / "pak1-maps.pk3",
               zipArchive({{"maps/etbox.bsp", readBytes(testData("etbox.bsp"))},
                           {"maps/testbox.bsp", readBytes(testData("testbox.bsp"))}}));
    const std::string archive = (game / "pak1-maps.pk3").string();
    const struct {
        const char* what;
        bool browsed;
        fs::path mapPath;
    } cases[] = {
        {"picked from the list", false, game / "maps" / "testbox.map"},
        {"an archive chosen with Browse", true, game / "testbox.map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inputs_.listPath = (game / "maps").string();
        if (c.browsed) {
            selectBrowsedArchiveMap(state_, archive, "maps/testbox.bsp", '/');
            // Browse also sets the chooser's file title to the archive's name.
            inputs_.chooserFileTitle = "pak1-maps.pk3";
        } else {
            selectListedArchiveMap(state_, {archive, "maps/testbox.bsp", ""}, inputs_.listPath,
                                   '/');
        }
        const ProcessResult run = decompile("");

        EXPECT_TRUE(dialogs_.shown.empty());
        EXPECT_EQ(firstLineOf(c.mapPath),
                  "// stand-in-q3map2 converted testbox.bsp, 4920 bytes, IBSP version 46, game "
                  "quake3")
            << run.output;
        EXPECT_EQ(namesIn(converterFolder_),
                  (std::set<std::string>{"bsp2map.bat", "bsp2map-status.txt", "q3map2"}));
        // The map extracted from the archive must not show as copied in; the one copy is the
        // result going back.
        EXPECT_EQ(run.output.find("1 file(s) copied."), run.output.rfind("1 file(s) copied."))
            << "only the copy back";
    }
    // Checked after both cases: each place holds its own .map, and the archive is still there.
    EXPECT_EQ(namesIn(game), (std::set<std::string>{"maps", "pak1-maps.pk3", "testbox.map"}));
    EXPECT_EQ(namesIn(game / "maps"), std::set<std::string>{"testbox.map"});
}

// The archive holds a second loose.bsp, so two maps of the run share a name.
TEST_F(DecompileEndToEnd, MapsInsideArchivesJoinARunLikeLooseOnes) {
    const fs::path game = root_.path() / "baseq3";
    fs::create_directories(game / "maps");
    fs::copy_file(testData("testbox.bsp"), game / "maps" / "loose.bsp");
    writeBytes(game / "pak1.pk3",
               zipArchive({{"maps/packed.bsp", readBytes(testData("testbox.bsp"))},
                           {"maps/loose.bsp", readBytes(testData("testbox.bsp"))}}));
    const std::string listed = (game / "maps").string();
    const std::string archive = (game / "pak1.pk3").string();
    // Archive maps carry, after the archive path and caption, their entry in the archive and the
    // .map path to write.
    const std::vector<BatchMap> picked = {
        {(game / "maps" / "loose.bsp").string(), "loose.bsp"},
        {archive, "packed.bsp  (pak1.pk3)", "maps/packed.bsp", listed + "/packed.map"},
        {archive, "loose.bsp  (pak1.pk3)", "maps/loose.bsp", listed + "/loose-from-pk3.map"},
    };
    // "k" is the key for the pause after the run.
    RunnerLauncher launcher("k");
    Utf8ScriptEncoder encoder;
    DecompileServices services{dialogs_, launcher, encoder, '/', {}};
    const BatchLaunch launch = DecompileBatch(state_, picked, true, services);
    ASSERT_TRUE(launch.launched) << (dialogs_.shown.empty() ? "" : dialogs_.shown[0].text);
    // The second loose.bsp is left out despite its distinct output path, because its name matches
    // the loose file's.
    EXPECT_EQ(launch.leftOut,
              (std::vector<std::string>{
                  "", "", "another map of this run has the same name: decompile it on its own"}));
    // rfind returning 0 means the line begins with that text.
    EXPECT_EQ(
        firstLineOf(game / "maps" / "loose.map").rfind("// stand-in-q3map2 converted loose.bsp"),
        0u);
    EXPECT_EQ(
        firstLineOf(game / "maps" / "packed.map").rfind("// stand-in-q3map2 converted packed.bsp"),
        0u)
        << launcher.result.output;
    EXPECT_EQ(namesIn(converterFolder_),
              (std::set<std::string>{"q3map2", "bsp2map.bat", "bsp2map-status.txt"}))
        << "each extracted copy removed by the script, the one left out never kept";
}

TEST_F(DecompileEndToEnd, FortyMapsInOneRunAllLandWithOnePause) {
    constexpr int kMaps = 40;
    std::vector<BatchMap> picked;
    for (int i = 1; i <= kMaps; ++i) {
        const std::string name = "map" + std::to_string(i) + ".bsp";
        fs::copy_file(testData("testbox.bsp"), mapFolder_ / name);
        picked.push_back({(mapFolder_ / name).string(), name});
    }
    RunnerLauncher launcher("k");
    Utf8ScriptEncoder encoder;
    DecompileServices services{dialogs_, launcher, encoder, '/', {}};
    const BatchLaunch launch = DecompileBatch(state_, picked, true, services);
    ASSERT_TRUE(launch.launched);

    RunResults run(launch.maps, launch.statusPath);
    const std::vector<MapResult> results = run.read(RunPhase::Ended);
    // The progress counts all forty maps as done.
    EXPECT_EQ(progressText(results), "40 of 40");
    for (int i = 0; i < kMaps; ++i)
        EXPECT_EQ(results[i].outcome.state, MapState::Written) << picked[i].caption;
    const std::string& output = launcher.result.output;
    const std::string pause = "Press any key to continue";
    EXPECT_NE(output.find(pause), std::string::npos);
    // Searching past the first prompt finds no second one, so forty maps still end in a single
    // pause.
    EXPECT_EQ(output.find(pause, output.find(pause) + 1), std::string::npos) << "one pause";
}

}  // namespace

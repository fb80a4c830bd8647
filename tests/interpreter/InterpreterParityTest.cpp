#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CaseName.h"
#include "ProcessRun.h"
#include "TempFolder.h"
#include "results/MapOutcome.h"
#include "script/ConversionScript.h"
#include "settings/PathRules.h"

namespace {

namespace fs = std::filesystem;

// Paths as the interpreter that runs the script sees them: Linux paths for
// bsp2map-run, and for Wine's cmd.exe the same folders on drive Z:.
std::string asSeen(const fs::path& path, bool windows) {
    // bsp2map-run runs natively, so it gets the path unchanged.
    if (!windows) return path.string();
    // Wine shows the Linux root as drive Z:, so "/tmp/r/maps/box.bsp" becomes
    // "Z:\tmp\r\maps\box.bsp"; this only gives a valid drive path for an absolute path.
    std::string text = "Z:" + path.string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

// What goes wrong before or around a run.
enum class Fault {
    None,
    MapGone,        // the map cannot be copied in; a working copy of an earlier run lies there
    ConverterGone,  // the converter does not start
};

// One row of kCases, filled by aggregate initialisation in field order; the last three fields have
// defaults, so most rows stop after expectedStart.
struct ParityCase {
    // Printed by PrintTo, so a failing case is named by this text.
    const char* what;
    const char* map;  // the fixture, and the name it is given
    const char* mapName;
    bool inConverterFolder;  // selected from the converter's own folder
    // Passed into the script exactly as written, spaces at both ends included.
    const char* gameOptions;
    // Whether the script is built with a pause, passed on to conversionScriptLines.
    bool pause;
    const char* existingMap;    // a .map already beside the map, or nothing
    const char* staleResult;    // a result of an interrupted earlier run, or nothing
    const char* answers;        // the keys pressed: at the pause, then at the question
    const char* expectedStart;  // how the .map beside the map begins afterwards
    Fault fault = Fault::None;
    const char* outcome = "written";  // the map's row, as the status file and the .map tell it
    // The default of -1 turns the pause-count check off.
    int pauses = -1;                  // how often the console waits for a key, when it matters
};

// Without this overload gtest would print a failing case as raw bytes.
void PrintTo(const ParityCase& c, std::ostream* out) {
    *out << c.what;
}

// "k" answers a pause and "y\r\n" or "n\r\n" answers the question about replacing an existing
// .map. In "existing map, no", "kn\r\n" keeps "the good map" and gives the outcome "kept". The two
// cases whose converter never runs press "kk".
const ParityCase kCases[] = {
    {"worked example's shape", "etbox.bsp", "mymap.bsp", false,
     " -convert -format map -v -game et ", true, nullptr, nullptr, "k",
     "// stand-in-q3map2 converted mymap.bsp"},
    {"without pause", "testbox.bsp", "box.bsp", false, " -convert -format map -v ", false, nullptr,
     nullptr, "", "// stand-in-q3map2 converted box.bsp", Fault::None, "written", 0},
    {"existing map, yes", "testbox.bsp", "box.bsp", false, " -convert -format map -v ", true,
     "the good map", nullptr, "ky\r\n", "// stand-in-q3map2 converted box.bsp"},
    {"existing map, no", "testbox.bsp", "box.bsp", false, " -convert -format map -v ", true,
     "the good map", nullptr, "kn\r\n", "the good map", Fault::None, "kept"},
    {"map in the converter folder", "testbox.bsp", "box.bsp", true, " -convert -format map -v ",
     true, nullptr, nullptr, "k", "// stand-in-q3map2 converted box.bsp"},
    // The converter fails before the pause: read there, nothing more to wait for.
    {"failing converter after a stale result", "etbox.bsp", "box.bsp", false,
     " -convert -format map -v ", true, "the good map", "// stale", "ky\r\n", "the good map",
     Fault::None, "failed converter failed"},
    {"converter crashing half-way", "testbox.bsp", "crash.bsp", false, " -convert -format map -v ",
     true, "the good map", nullptr, "ky\r\n", "the good map", Fault::None,
     "failed converter failed"},
    {"failing converter without pause waits after the failure", "etbox.bsp", "box.bsp", false,
     " -convert -format map -v ", false, "the good map", nullptr, "k", "the good map", Fault::None,
     "failed converter failed", 1},
    {"converter that does not start", "testbox.bsp", "box.bsp", false, " -convert -format map -v ",
     true, "the good map", nullptr, "kk", "the good map", Fault::ConverterGone,
     "failed converter failed"},
    {"map not copied in: the converter never runs", "testbox.bsp", "box.bsp", false,
     " -convert -format map -v ", true, "the good map", nullptr, "kk", "the good map",
     Fault::MapGone, "failed could not copy the map in"},
};

// Builds the "state reason" text that the cases list. For example, Failed with the reason
// "converter failed" gives "failed converter failed".
std::string outcomeText(const MapOutcome& outcome) {
    const char* const kStates[] = {"waiting", "converting", "converted",
                                   "written", "kept",       "failed"};
    // The state's numeric value indexes the table, so these six names must stay in MapState's
    // order.
    std::string text = kStates[static_cast<int>(outcome.state)];
    // An empty reason adds no trailing space, so a written map reads just "written".
    if (!outcome.reason.empty()) text += " " + outcome.reason;
    return text;
}

// Every file under the folder, by its path inside it, with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Keys are relative to the root, e.g. "maps/box.map", so the "cmd" and "runner" trees
        // compare equal.
        const std::string name = fs::relative(entry.path(), folder).string();
        // The script and the converter differ by interpreter, with Z: paths and the .exe name on
        // one side, so they are left out of the comparison.
        if (name.ends_with("bsp2map.bat") || name.find("q3map2") != std::string::npos) continue;
        files[name] = readBytes(entry.path());
    }
    return files;
}

// Where the shell would find a program.
std::string onPath(const std::string& name) {
    // If PATH is unset, the search falls back to /usr/bin:/bin.
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    // The loop uses "<=" so the entry after the last colon is also tried. An empty entry tries the
    // bare name against the current folder.
    for (std::size_t start = 0; start <= folders.size();) {
        // find returns npos when no colon follows, and min clamps it to the end of the string.
        const std::size_t colon = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, colon - start)) / name;
        if (fs::exists(candidate)) return candidate.string();
        start = colon + 1;
    }
    // If no folder holds the name, the bare name is returned unchanged.
    return name;
}

// The files and a short account of each, readable when two runs differ.
std::string describe(const std::map<std::string, std::string>& files) {
    std::string text;
    // Each line gives the size and the first line, cut at 60 characters. With no newline, find
    // returns npos and min clamps to 60, so "the good map" (12 bytes) shows whole.
    for (const auto& [name, bytes] : files)
        text += name + ": " + std::to_string(bytes.size()) + " bytes, " +
                bytes.substr(0, std::min<std::size_t>(bytes.find('\n'), 60)) + "\n";
    return text;
}

// Wine and the Windows stand-in converter, or a skip saying what is missing.
class ScriptRuns : public testing::Test {
  protected:
    // The checks run before any file is made, so a skipped test leaves nothing behind.
    void SetUp() override {
        if (std::system("command -v wine >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "wine is not installed";
        const char* prefix = std::getenv("WINEPREFIX");
        // A prefix only counts once Wine has created its system.reg in it.
        if (prefix == nullptr || !fs::exists(fs::path(prefix) / "system.reg"))
            GTEST_SKIP()
                << "no Wine prefix: source scripts/wine-env and run wine_env_start BUILD_DIR";
        if (!fs::exists(STAND_IN_CONVERTER_EXE)) GTEST_SKIP() << "no Windows stand-in converter";
    }

    // Each test gets its own root. The two runs use the "cmd" and "runner" folders under it, so
    // they never see each other's files.
    TempFolder root_{"corvane-parity"};
    // Holds the console output of every run, appended in order, so a failed expectation shows both
    // interpreters.
    std::string output;
};

class InterpreterParity : public ScriptRuns, public testing::WithParamInterface<ParityCase> {
  protected:
    // Lays out the case under root and runs its script there; the files left.
    std::map<std::string, std::string> runIn(const fs::path& root, bool windows) {
        const ParityCase& c = GetParam();
        const fs::path converter = root / "conv";
        // A case selected from the converter's folder puts its map in "conv" itself.
        const fs::path maps = c.inConverterFolder ? converter : root / "maps";
        fs::create_directories(maps);
        fs::create_directories(converter);
        const fs::path program = converter / (windows ? "q3map2.exe" : "q3map2");
        // With ConverterGone no program is placed, so the script's call to it cannot start.
        if (c.fault != Fault::ConverterGone)
            fs::copy_file(windows ? STAND_IN_CONVERTER_EXE : STAND_IN_CONVERTER_PATH, program);
        const std::string stem = fs::path(c.mapName).stem().string();
        // With MapGone only a working copy lies in "conv", as if left by an earlier run, and the
        // maps folder lacks the map, so copying it in fails.
        if (c.fault == Fault::MapGone)
            fs::copy_file(testData(c.map), converter / workingCopyName(c.mapName));
        else
            fs::copy_file(testData(c.map), maps / c.mapName);
        // The .map beside the map shares its stem, e.g. box.bsp gives maps/box.map.
        const fs::path mapFile = maps / (stem + ".map");
        if (c.existingMap) std::ofstream(mapFile) << c.existingMap;
        // An interrupted earlier run's result sits in "conv" as stem_converted.map.
        if (c.staleResult) std::ofstream(converter / (stem + "_converted.map")) << c.staleResult;
        // The stamp is taken after any existing .map is written. This stamp and the one after the
        // run both go to mapOutcomes.
        const MapFileStamp before = mapFileStamp(mapFile.string());

        // The separator must match the interpreter's own paths: backslash for cmd.exe, slash for
        // bsp2map-run.
        const char separator = windows ? '\\' : '/';
        const std::string bspPath = asSeen(maps / c.mapName, windows);
        const std::string workPath =
            joinPath(asSeen(converter, windows), workingCopyName(c.mapName), separator);
        ScriptPaths paths{bspPath, workPath, asSeen(program, windows), convertedPathOf(workPath),
                          mapPathOf(bspPath, separator)};
        // Tells the script that the selected map is itself the working copy in the converter
        // folder.
        paths.mapIsWorkingCopy = c.inConverterFolder;
        const fs::path script = converter / "bsp2map.bat";
        const fs::path status = converter / "bsp2map-status.txt";
        // Binary mode writes scriptText's line endings without any translation.
        std::ofstream(script, std::ios::binary) << scriptText(conversionScriptLines(
            paths, std::string(c.gameOptions), c.pause, asSeen(status, windows)));

        // cmd.exe under Wine gets the Z: path of the script and bsp2map-run gets the Linux one.
        // Both get the same key presses.
        const ProcessResult run =
            windows ? runProcess({onPath("wine"), "cmd", "/c", asSeen(script, true)}, c.answers)
                    : runProcess({BSP2MAP_RUN_PATH, script.string()}, c.answers);
        output += run.output;
        // Each match moves the search one character on. A run that prompts twice therefore counts
        // 2.
        std::size_t pauses = 0;
        for (std::size_t at = run.output.find("Press any key"); at != std::string::npos;
             at = run.output.find("Press any key", at + 1))
            ++pauses;
        pausesSeen.push_back(static_cast<int>(pauses));
        // The run is read as ended. front() takes the row of the only map in the script.
        outcomes.push_back(
            outcomeText(mapOutcomes(RunSnapshot{RunPhase::Ended, true, readBytes(status)}, {before},
                                    {mapFileStamp(mapFile.string())})
                            .front()));
        // Returns every file under this run's own root, so the other run's tree is never included.
        return filesUnder(root);
    }

    std::vector<std::string> outcomes;
    std::vector<int> pausesSeen;
};

TEST_P(InterpreterParity, BsprunLeavesWhatCmdLeaves) {
    const ParityCase& c = GetParam();
    // cmd runs first, so index 0 of outcomes and pausesSeen belongs to it and index 1 to the
    // runner.
    const auto byCmd = runIn(root_.path() / "cmd", true);
    const auto byRunner = runIn(root_.path() / "runner", false);
    // Comparing the descriptions gives a readable difference. The map comparison next checks every
    // byte, which describe does not show.
    EXPECT_EQ(describe(byRunner), describe(byCmd)) << output;
    EXPECT_TRUE(byRunner == byCmd);
    // Built in the same relative form that filesUnder uses as keys.
    const std::string mapName =
        (c.inConverterFolder ? "conv/" : "maps/") + fs::path(c.mapName).stem().string() + ".map";
    ASSERT_EQ(byCmd.count(mapName), 1u) << output;
    // rfind with position 0 only matches at the start, so this is a starts-with test.
    EXPECT_EQ(byCmd.at(mapName).rfind(c.expectedStart, 0), 0u) << byCmd.at(mapName);
    // Both interpreters must report the case's outcome.
    EXPECT_EQ(outcomes, (std::vector<std::string>{c.outcome, c.outcome})) << output;
    if (c.pauses >= 0) {
        EXPECT_EQ(pausesSeen, (std::vector<int>{c.pauses, c.pauses})) << output;
    }
    if (c.fault == Fault::MapGone) {
        EXPECT_EQ(output.find("stand-in-q3map2"), std::string::npos) << "the converter ran";
    }
    if (c.inConverterFolder) {
        // The selected map itself must come out byte for byte unchanged.
        EXPECT_EQ(byCmd.at("conv/box.bsp"), readBytes(testData(c.map)));
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, InterpreterParity, testing::ValuesIn(kCases), NamedByWhat());

// Several maps in one script: the second is built for another game, so the
// converter refuses it; the first already has a .map, which the person keeps;
// the third is written, and the pause comes once, at the end.
class BatchParity : public ScriptRuns {
  protected:
    // What one batch run leaves: its files and one "state reason" line per map.
    struct BatchRun {
        std::map<std::string, std::string> files;
        std::string outcomes;
    };

    BatchRun runBatchIn(const fs::path& root, bool windows) {
        const fs::path converter = root / "conv";
        const fs::path maps = root / "maps";
        fs::create_directories(maps);
        fs::create_directories(converter);
        const fs::path program = converter / (windows ? "q3map2.exe" : "q3map2");
        fs::copy_file(windows ? STAND_IN_CONVERTER_EXE : STAND_IN_CONVERTER_PATH, program);
        // Fixture and name pairs, in script order. This order fixes the order of the expected
        // kept, failed and written lines.
        const char* const kMaps[][2] = {{"testbox.bsp", "kept.bsp"},
                                        {"etbox.bsp", "wrong game.bsp"},
                                        {"testbox.bsp", "new.bsp"}};
        // The first map starts with a .map, which the answers then keep.
        std::ofstream(maps / "kept.map") << "the good map";

        const char separator = windows ? '\\' : '/';
        std::vector<ScriptPaths> paths;
        std::vector<MapFileStamp> before;
        for (const auto& [fixture, name] : kMaps) {
            fs::copy_file(testData(fixture), maps / name);
            const std::string bspPath = asSeen(maps / name, windows);
            const std::string workPath =
                joinPath(asSeen(converter, windows), workingCopyName(name), separator);
            paths.push_back({bspPath, workPath, asSeen(program, windows), convertedPathOf(workPath),
                             mapPathOf(bspPath, separator)});
            // Stamps are taken through the Linux path with "/", because the test reads files
            // natively whatever the interpreter sees.
            before.push_back(mapFileStamp(mapPathOf((maps / name).string(), '/')));
        }
        const fs::path status = converter / "bsp2map-status.txt";
        const fs::path script = converter / "bsp2map.bat";
        std::ofstream(script, std::ios::binary) << scriptText(batchScriptLines(
            paths, std::string(" -convert -format map -v "), true, asSeen(status, windows)));

        // "n\r\n" refuses to replace kept.map, and "k" answers the single pause at the end.
        const std::string answers = "n\r\nk";
        const ProcessResult run =
            windows ? runProcess({onPath("wine"), "cmd", "/c", asSeen(script, true)}, answers)
                    : runProcess({BSP2MAP_RUN_PATH, script.string()}, answers);
        output += run.output;

        std::vector<MapFileStamp> now;
        for (const auto& [fixture, name] : kMaps)
            now.push_back(mapFileStamp(mapPathOf((maps / name).string(), '/')));
        const std::string statusText = readBytes(status);
        std::string outcomes;
        // States are written as numbers, so the expected text is built from MapState values.
        for (const MapOutcome& outcome :
             mapOutcomes(RunSnapshot{RunPhase::Ended, true, statusText}, before, now))
            outcomes +=
                std::to_string(static_cast<int>(outcome.state)) + " " + outcome.reason + "\n";
        return {filesUnder(root), outcomes};
    }
};

TEST_F(BatchParity, EveryMapEndsAsTheStatusFileSays) {
    const BatchRun byCmd = runBatchIn(root_.path() / "cmd", true);
    const BatchRun byRunner = runBatchIn(root_.path() / "runner", false);
    EXPECT_EQ(describe(byRunner.files), describe(byCmd.files)) << output;
    EXPECT_TRUE(byRunner.files == byCmd.files);
    // An empty reason still leaves its space, so a kept map reads as its number followed by " \n".
    const std::string expected = std::to_string(static_cast<int>(MapState::Kept)) + " \n" +
                                 std::to_string(static_cast<int>(MapState::Failed)) +
                                 " converter failed\n" +
                                 std::to_string(static_cast<int>(MapState::Written)) + " \n";
    EXPECT_EQ(byCmd.outcomes, expected) << output;
    EXPECT_EQ(byRunner.outcomes, expected) << output;
    EXPECT_EQ(byCmd.files.at("maps/kept.map"), "the good map");
    // The refused map must leave no .map behind.
    EXPECT_EQ(byCmd.files.count("maps/wrong game.map"), 0u);
    EXPECT_EQ(byCmd.files.at("maps/new.map").rfind("// stand-in-q3map2 converted new.bsp", 0), 0u);
    // After the script and converter are filtered out, the converter folder may hold only the
    // status file. No working copy or converted result may remain.
    EXPECT_EQ(std::vector<std::string>{}, [&] {
        std::vector<std::string> leftovers;
        for (const auto& [name, bytes] : byCmd.files)
            if (name.starts_with("conv/") && name != "conv/bsp2map-status.txt")
                leftovers.push_back(name);
        return leftovers;
    }());
}

}  // namespace

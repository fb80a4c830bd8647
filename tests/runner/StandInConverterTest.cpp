/*
 * Runs the converter built at STAND_IN_CONVERTER_PATH once for each row of kConverterCases and
 * checks its exit status and what it leaves behind. Each row puts a map in a fresh TempFolder,
 * either a copy of a fixture or a text file when fixture is null. The converter then gets the
 * row's options and, as its last argument, the absolute form of pathGiven. A zero status must come
 * with a converted file whose first line matches. A non-zero status must print a message with the
 * program's prefix and leave no _converted.map anywhere in the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "ProcessRun.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// One row of the converter table; convertedName and firstLine are null in the rows that expect a
// non-zero exitStatus, where they are never read.
struct ConverterCase {
    const char* name;
    const char* fixture;  // copied into the test folder under mapName; none: a text file
    const char* mapName;  // relative to the test folder
    std::vector<std::string> options;
    const char* pathGiven;  // the last argument, relative to the test folder
    int exitStatus;
    const char* convertedName;  // written when the exit status is 0
    const char* firstLine;
};

// The rows pin down which header versions each -game accepts: version 46 fixtures pass with the
// default game, version 47 ones pass with et and wolf, and each mismatch exits 1. A -format of
// map_bp or map_220 is appended to the header line, plain map adds nothing, and an unknown format
// or an option other than -convert also exits 1.
const ConverterCase kConverterCases[] = {
    {"Quake3Map",
     "testbox.bsp",
     "my maps/testbox.bsp",
     {"-convert", "-format", "map", "-v"},
     "my maps/testbox.bsp",
     0,
     "my maps/testbox_converted.map",
     "// stand-in-q3map2 converted testbox.bsp, 4920 bytes, IBSP version 46, game quake3"},
    {"EnemyTerritoryMap",
     "etbox.bsp",
     "etbox.bsp",
     {"-convert", "-format", "map", "-v", "-game", "et"},
     "etbox.bsp",
     0,
     "etbox_converted.map",
     "// stand-in-q3map2 converted etbox.bsp, 4920 bytes, IBSP version 47, game et"},
    {"WolfensteinMap",
     "etbox.bsp",
     "rtcw.bsp",
     {"-convert", "-format", "map", "-v", "-game", "wolf"},
     "rtcw.bsp",
     0,
     "rtcw_converted.map",
     "// stand-in-q3map2 converted rtcw.bsp, 4920 bytes, IBSP version 47, game wolf"},
    // q3map2 cuts at the last dot of the file name and loads the .bsp of that name
    {"ExtensionOfTheNameIsReplaced",
     "testbox.bsp",
     "q3map2.5/box.bsp",
     {"-convert", "-format", "map"},
     "q3map2.5/box.anything",
     0,
     "q3map2.5/box_converted.map",
     "// stand-in-q3map2 converted box.bsp, 4920 bytes, IBSP version 46, game quake3"},
    {"NameWithoutExtension",
     "testbox.bsp",
     "q3map2.5/box.bsp",
     {"-convert", "-format", "map"},
     "q3map2.5/box",
     0,
     "q3map2.5/box_converted.map",
     "// stand-in-q3map2 converted box.bsp, 4920 bytes, IBSP version 46, game quake3"},
    {"EnemyTerritoryMapInQuake3Mode",
     "etbox.bsp",
     "etbox.bsp",
     {"-convert", "-format", "map"},
     "etbox.bsp",
     1,
     nullptr,
     nullptr},
    {"Quake3MapInEnemyTerritoryMode",
     "testbox.bsp",
     "testbox.bsp",
     {"-convert", "-format", "map", "-game", "et"},
     "testbox.bsp",
     1,
     nullptr,
     nullptr},
    {"MissingMap",
     "testbox.bsp",
     "testbox.bsp",
     {"-convert", "-format", "map"},
     "other.bsp",
     1,
     nullptr,
     nullptr},
    {"NotABspFile",
     nullptr,
     "text.bsp",
     {"-convert", "-format", "map"},
     "text.bsp",
     1,
     nullptr,
     nullptr},
    {"BrushPrimitives",
     "testbox.bsp",
     "testbox.bsp",
     {"-convert", "-format", "map_bp", "-v"},
     "testbox.bsp",
     0,
     "testbox_converted.map",
     "// stand-in-q3map2 converted testbox.bsp, 4920 bytes, IBSP version 46, game quake3, format "
     "map_bp"},
    {"Valve220",
     "etbox.bsp",
     "etbox.bsp",
     {"-convert", "-format", "map_220", "-v", "-game", "et"},
     "etbox.bsp",
     0,
     "etbox_converted.map",
     "// stand-in-q3map2 converted etbox.bsp, 4920 bytes, IBSP version 47, game et, format "
     "map_220"},
    {"UnknownFormat",
     "testbox.bsp",
     "testbox.bsp",
     {"-convert", "-format", "ase"},
     "testbox.bsp",
     1,
     nullptr,
     nullptr},
    {"NotAConversion", "testbox.bsp", "testbox.bsp", {"-meta"}, "testbox.bsp", 1, nullptr, nullptr},
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const ConverterCase& c, std::ostream* out) {
    *out << c.name;
}

class StandInConverter : public testing::TestWithParam<ConverterCase> {};

TEST_P(StandInConverter, DoesWhatTheScriptReliesOn) {
    const ConverterCase& c = GetParam();
    // A fresh folder for each case, so the search for stray _converted.map files sees only this
    // run's output.
    TempFolder folder("corvane-stand-in");
    const fs::path map = folder.path() / c.mapName;
    // Creates subfolders such as "my maps" or "q3map2.5" that mapName may hold; for a bare name
    // this is the test folder itself, which already exists.
    fs::create_directories(map.parent_path());
    if (c.fixture != nullptr) {
        fs::copy_file(testData(c.fixture), map);
    } else {
        // A row without a fixture gets this text file, whose first bytes are not a map header.
        std::ofstream(map) << "This is not a map, but it is long enough to hold a header.\n";
    }

    std::vector<std::string> arguments = {STAND_IN_CONVERTER_PATH};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    // The map is always given as an absolute path inside the test folder; pathGiven may name a
    // file that is absent, as in MissingMap, or carry another extension, as in
    // ExtensionOfTheNameIsReplaced.
    arguments.push_back((folder.path() / c.pathGiven).string());
    const ProcessResult result = runProcess(arguments);

    // On a wrong status, the converter's output is shown to explain the failure.
    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.output;
    if (c.exitStatus == 0) {
        const std::string converted = readBytes(folder.path() / c.convertedName);
        // Only the first line is compared: without a newline, find returns npos and substr keeps
        // the whole file, and a converted file that was never written reads as empty and fails
        // against firstLine.
        EXPECT_EQ(converted.substr(0, converted.find('\n')), c.firstLine);
    } else {
        // A refusal must be explained on the output with the program's prefix and must write
        // nothing; the walk covers subfolders, so a stray file in "my maps" is caught too.
        EXPECT_NE(result.output.find("stand-in-q3map2: "), std::string::npos);
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            EXPECT_EQ(entry.path().string().find("_converted.map"), std::string::npos);
        }
    }
}

// Names each instance after its row's name, which gtest accepts because every name in the table is
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, StandInConverter, testing::ValuesIn(kConverterCases),
                         [](const testing::TestParamInfo<ConverterCase>& info) {
                             return std::string(info.param.name);
                         });

// A real converter's output kept beside the stand-in is written as it stands.
TEST(StandInConverterReplay, WritesARealConvertersOutputKeptBesideIt) {
    TempFolder folder("corvane-stand-in-replay");
    // The converter is copied into tools under the name q3map2, with tools/replay beside it
    // holding a kept box_converted.map.
    const fs::path standIn = folder.path() / "tools/q3map2";
    fs::create_directories(folder.path() / "tools/replay");
    fs::copy_file(STAND_IN_CONVERTER_PATH, standIn);
    fs::copy_file(testData("testbox_converted_nrc.map"),
                  folder.path() / "tools/replay/box_converted.map");
    fs::copy_file(testData("testbox.bsp"), folder.path() / "box.bsp");
    fs::copy_file(testData("testbox.bsp"), folder.path() / "other.bsp");

    // Both maps have the same content and only box has a kept output, so the map's name alone
    // decides which path the converter takes.
    for (const char* name : {"box", "other"}) {
        const ProcessResult result = runProcess({standIn.string(), "-convert", "-format", "map",
                                                 (folder.path() / name).string() + ".bsp"});
        EXPECT_EQ(result.exitStatus, 0) << result.output;
    }
    // box_converted.map must equal the kept file byte for byte, while other_converted.map gets the
    // converter's own header line.
    EXPECT_EQ(readBytes(folder.path() / "box_converted.map"),
              readBytes(testData("testbox_converted_nrc.map")));
    EXPECT_TRUE(readBytes(folder.path() / "other_converted.map").starts_with("// stand-in-q3map2"));
}

}  // namespace

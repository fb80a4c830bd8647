/*
 * Checks the answers the command line gives before any window opens: the help and version text,
 * usage errors with exit code 2, and toolkit arguments, which get no answer so that the window
 * opens. It also checks --verify, whose exit code follows the verdict on a .map judged against its
 * .bsp. The --mend tests write small .map files into a temporary folder. They check that only lone
 * braces are removed, in place, and that any other damage leaves the file exactly as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CommandLine.h"
#include "TempFolder.h"
#include "maps/MapReader.h"
#include "settings/Version.h"

namespace {

TEST(CommandLineTest, HelpListsTheOptionsAndEndsWell) {
    for (const char* asked : {"--help", "-h"}) {
        const auto answer = answerCommandLine({asked});
        // ASSERT ends the test here, because dereferencing an empty answer would be undefined; the
        // streamed text names the spelling that failed.
        ASSERT_TRUE(answer.has_value()) << asked;
        EXPECT_EQ(answer->text, R"(Usage: corvane-bsp-decompiler [OPTION]
       corvane-bsp-decompiler --verify MAP.bsp MAP.map [--mend]
Turns compiled Quake 3, RTCW and Enemy Territory maps (.bsp) back into map
source (.map) with q3map2. Without an option it opens its window.

  --verify MAP.bsp MAP.map
               check a .map against the .bsp it came from: print what came
               back, then each entity that differs; exit 0 when all of it
               came back, 1 when something is missing, 2 when the .map is
               damaged or a file cannot be read
  --mend       with --verify: first remove the unclosed brushes that
               q3map2 2.5.17 writes for brushes it cannot rebuild, in place
  --help       show this help and exit
  --version    show the version and exit
)");
        // Help is normal output with exit 0, not an error, even though it describes usage.
        EXPECT_FALSE(answer->isError);
        EXPECT_EQ(answer->exitCode, 0);
    }
}

TEST(CommandLineTest, VersionIsTheBuildsOwn) {
    const auto answer = answerCommandLine({"--version"});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, std::string("Corvane BSP Decompiler ") + kVersionText + "\n");
    // The version text must be the three numbered parts joined by dots; for example, 1, 4 and 0
    // give "1.4.0".
    EXPECT_EQ(kVersionText, std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
                                "." + std::to_string(kVersionRevision));
    EXPECT_EQ(answer->exitCode, 0);
}

TEST(CommandLineTest, UnknownOptionIsAUsageError) {
    const auto answer = answerCommandLine({"--verbose"});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, R"(corvane-bsp-decompiler: unknown option '--verbose'
Try 'corvane-bsp-decompiler --help'.
)");
    EXPECT_TRUE(answer->isError);
    // An unknown option sets isError as well as exit 2, which tells it apart from the exit 2 of
    // --verify on a damaged .map, where isError stays false.
    EXPECT_EQ(answer->exitCode, 2);
}

TEST(CommandLineTest, HelpWinsOverAnUnknownOption) {
    // --help is honoured even when an unknown option comes before it.
    const auto answer = answerCommandLine({"--verbose", "--help"});
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->isError);
}

// The window toolkit's own arguments, and none at all, open the windows.
TEST(CommandLineTest, WindowArgumentsOpenTheWindows) {
    // An empty optional means the arguments are left to the window toolkit, and a lone "--" is
    // treated the same way.
    const std::vector<std::vector<std::string>> kWindowCases = {
        {},
        {"-platform", "offscreen"},
        {"-style", "fusion"},
        {"--"},
    };
    for (const auto& arguments : kWindowCases) {
        // Each failure is tagged with its first argument, or "(none)", so the case can be told
        // apart.
        EXPECT_FALSE(answerCommandLine(arguments).has_value())
            << (arguments.empty() ? "(none)" : arguments.front());
    }
}

TEST(CommandLineTest, VerifyPrintsTheVerdictAndExitsByIt) {
    TempFolder temp;
    const std::string bsp = testData("testbox.bsp").string();
    const std::string complete = testData("testbox_converted.map").string();
    const std::string excerpt = testData("czest2ctf_lonebraces_excerpt.map").string();
    // The room with one of its six brushes left out.
    std::string fiveBrushes = readBytes(complete);
    // Cuts from the brush 5 marker up to and including the newline before the next lone "}" line.
    // For example, with the marker at 100 and "\n}\n" found at 180, the count is 180 + 1 - 100 =
    // 81, which removes positions 100 to 180.
    const std::size_t lastBrush = fiveBrushes.find("\t// brush 5");
    fiveBrushes.erase(lastBrush, fiveBrushes.find("\n}\n", lastBrush) + 1 - lastBrush);
    { std::ofstream(temp / "five.map", std::ios::binary) << fiveBrushes; }
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        const char* text;
    };
    // Each case gives the expected exit code and, unless text is null, the whole output; for "no
    // .map" only the exit code is compared.
    const Case cases[] = {
        {"complete",
         {"--verify", bsp, complete},
         0,
         "all of it: 6 brushes, 0 patches, 2 entities\n"},
        {"incomplete",
         {"--verify", bsp, temp / "five.map"},
         1,
         "5 of 6 brushes (1 the converter could not rebuild), 0 of 0 patches, 2 of 2 entities\n"
         "entity 0 (worldspawn): 5 of 6 brushes: 1 the converter could not rebuild\n"},
        {"damaged",
         {"--verify", bsp, excerpt},
         2,
         "damaged: brush 1 of entity 0 is not closed (line 20), and 1 more brush like it\n"
         "brush 1 of entity 0 is not closed (line 20)\n"
         "brush 5 of entity 0 is not closed (line 49)\n"},
        {"no .map", {"--verify", bsp, temp / "gone.map"}, 2, nullptr},
        {"a .map for a .bsp",
         {"--verify", complete, complete},
         2,
         "unreadable: not a Quake 3 engine map\n"},
    };
    for (const Case& c : cases) {
        const auto answer = answerCommandLine(c.arguments);
        ASSERT_TRUE(answer.has_value()) << c.name;
        EXPECT_EQ(answer->exitCode, c.exitCode) << c.name;
        // A missing or damaged .map is a verdict, not misuse, so isError stays false even with
        // exit code 2.
        EXPECT_FALSE(answer->isError) << c.name;
        if (c.text) {
            EXPECT_EQ(answer->text, c.text) << c.name;
        }
    }
}

TEST(CommandLineTest, VerifyWithMendMendsInPlaceThenJudges) {
    TempFolder temp;
    const std::string map = temp / "czest2ctf.map";
    // The mend rewrites the file in place, so the test data is copied first.
    std::filesystem::copy_file(testData("czest2ctf_lonebraces_excerpt.map"), map);
    const auto answer =
        answerCommandLine({"--mend", "--verify", testData("testbox.bsp").string(), map});
    ASSERT_TRUE(answer.has_value());
    // Only the text before the first ';' is compared, which is the mend report; the verdict after
    // it is left out here.
    EXPECT_EQ(answer->text.substr(0, answer->text.find(';')), "mended: 2 unclosed brushes removed");
    // After mending, the file must read as a sound map.
    EXPECT_TRUE(readMapFile(map).sound());
}

// q3map2 2.5.17 on oa_thor of OpenArena 0.8.8 writes lone braces and also a
// brush of two faces, which an editor drops: the braces are mended, and the
// thin brush is told as something missing.
TEST(CommandLineTest, VerifyWithMendMendsBesideAThinBrush) {
    TempFolder temp;
    const std::string kStart = "{\n\"classname\" \"info_player_deathmatch\"\n}\n";
    const std::string map = temp / "thor.map";
    const std::string face = "( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) common/clip 0 0 0 0.25 0.25 0 0 0\n";
    {
        // The worldspawn holds one extra lone "{" before a brush of two faces; the expected file
        // after the mend is the same text with only that brace gone.
        std::ofstream(map, std::ios::binary)
            << "{\n\"classname\" \"worldspawn\"\n{\n{\n" + face + face + "}\n}\n" + kStart;
    }
    const auto answer =
        answerCommandLine({"--verify", testData("testbox.bsp").string(), map, "--mend"});
    ASSERT_TRUE(answer.has_value());
    // rfind starting at 0 can only match at position 0, so this checks that the output begins with
    // the mend report and the verdict.
    EXPECT_EQ(answer->text.rfind("mended: 1 unclosed brush removed; 0 of 6 brushes", 0), 0u)
        << answer->text;
    EXPECT_NE(answer->text.find("brush 0 of entity 0 has 2 faces (line 3)"), std::string::npos)
        << answer->text;
    // Exit 1: once mended, the map is judged as having something missing, and the thin brush is
    // reported with its line.
    EXPECT_EQ(answer->exitCode, 1);
    EXPECT_EQ(readBytes(map),
              "{\n\"classname\" \"worldspawn\"\n{\n" + face + face + "}\n}\n" + kStart);
}

// Damage other than lone braces is left as the converter wrote it.
TEST(CommandLineTest, VerifyWithMendLeavesOtherDamageAsItWas) {
    TempFolder temp;
    const std::string map = temp / "other.map";
    // The "{" inside the face line is damage of another kind than a lone brace, so --mend must not
    // change the file.
    const std::string text =
        "{\n\"classname\" \"worldspawn\"\n{\n{\n"
        "( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) common/clip { 0 0 0 0.25 0.25 0 0 0\n"
        "}\n}\n";
    { std::ofstream(map, std::ios::binary) << text; }
    const auto answer =
        answerCommandLine({"--verify", testData("testbox.bsp").string(), map, "--mend"});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(
        answer->text,
        R"(damaged: brush 0 of entity 0 is not closed (line 3), and unexpected "{" in brush 1 of entity 0
brush 0 of entity 0 is not closed (line 3)
unexpected "{" in brush 1 of entity 0 (line 5)
not mended: the .map has other damage than unclosed brushes; it was left as it was
)");
    EXPECT_EQ(answer->exitCode, 2);
    // The file must be unchanged byte for byte.
    EXPECT_EQ(readBytes(map), text);
}

TEST(CommandLineTest, VerifyMisusedIsAUsageError) {
    // Too few or too many paths, an unknown option after --verify, and --mend without --verify
    // must each be a usage error with exit code 2.
    const std::vector<std::vector<std::string>> kMisuses = {
        {"--verify"},
        {"--verify", "a.bsp"},
        {"--verify", "a.bsp", "a.map", "b.map"},
        {"--verify", "a.bsp", "a.map", "--fix"},
        {"--mend", "a.map"},
    };
    for (const auto& arguments : kMisuses) {
        const auto answer = answerCommandLine(arguments);
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->isError);
        EXPECT_EQ(answer->exitCode, 2);
    }
}

}  // namespace

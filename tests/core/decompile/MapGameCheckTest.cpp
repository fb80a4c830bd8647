#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "DecompileFixture.h"
#include "maps/BspHeader.h"

namespace {

// Checks the selected map's header before anything is written.
class MapGameCheckTest : public DecompileFixture {
  protected:
    // Binary mode avoids newline translation, and truncation drops any longer bytes left by an
    // earlier case; an empty string leaves an empty file.
    void selectFileWith(const std::string& bytes) {
        std::ofstream(state.bspPath, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Overwriting is needed because the fixture constructor has already copied testbox.bsp to this
    // path.
    void selectFixture(const char* name) {
        fs::copy_file(testData(name), state.bspPath, fs::copy_options::overwrite_existing);
    }
    std::string scriptOrNothing() const { return scriptWritten() ? script() : ""; }
};

// Builds a header of 4 magic bytes, then the version as a little-endian 32-bit value, then 17
// zeroed 8-byte entries. For example, version 46 (0x2E) gives 2E 00 00 00, and the whole header is
// 4 + 4 + 136 = 144 bytes. Casting to unsigned before shifting keeps the shifts defined for
// negative versions.
std::string header(const char* magic, std::int32_t version) {
    std::string bytes(magic, 4);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((static_cast<std::uint32_t>(version) >> shift) & 0xff);
    return bytes + std::string(17 * 8, '\0');  // an empty lump table
}

enum class Outcome { Converts, Refused, AsksToSwitch };

TEST_F(MapGameCheckTest, HeadersAgainstTheThreeGameModes) {
    struct Case {
        const char* what;
        std::string bytes;
        // Indexed directly by the GameMode value at the switch below, so this relies on the three
        // modes being 0, 1 and 2 in this order.
        std::array<Outcome, 3> byMode;  // Quake 3, RTCW, Enemy Territory
        const char* refusal;
    };
    using enum Outcome;
    // IBSP 46 converts only in Quake 3 mode and IBSP 47 only in the two Wolfenstein modes. The
    // other magic/version pairs are refused as another game's map. Inputs too short to hold even a
    // version are refused as not a Quake 3 engine map.
    const Case cases[] = {
        {"IBSP 46", header("IBSP", 46), {Converts, AsksToSwitch, AsksToSwitch}, ""},
        {"IBSP 47", header("IBSP", 47), {AsksToSwitch, Converts, Converts}, ""},
        {"RBSP 1",
         header("RBSP", 1),
         {Refused, Refused, Refused},
         "is a map of another game: RBSP version 1."},
        {"VBSP 20",
         header("VBSP", 20),
         {Refused, Refused, Refused},
         "is a map of another game: VBSP version 20."},
        {"IBSP 38",
         header("IBSP", 38),
         {Refused, Refused, Refused},
         "is a map of another game: IBSP version 38."},
        {"4 bytes", "IBSP", {Refused, Refused, Refused}, "is not a Quake 3 engine map."},
        {"empty file", "", {Refused, Refused, Refused}, "is not a Quake 3 engine map."},
        {"text",
         "// a map source, not a bsp\n",
         {Refused, Refused, Refused},
         "is not a Quake 3 engine map."},
    };
    for (const Case& c : cases) {
        for (GameMode mode : {kGameQuake3, kGameRTCW, kGameET}) {
            SCOPED_TRACE(std::string(c.what) + " in mode " + std::to_string(mode));
            // Resetting the script, dialogs and launches on every pass keeps one case's results
            // from being counted for the next.
            fs::remove(scriptPath());
            dialogs = RecordingDialogs();
            launcher.launched.clear();
            state.gamemode = mode;
            state.bspPath = temp / "maps/box.bsp";
            selectFileWith(c.bytes);

            run();

            switch (c.byMode[mode]) {
                case Converts:
                    EXPECT_TRUE(dialogs.shown.empty() && dialogs.asked.empty());
                    EXPECT_EQ(launcher.launched.size(), 1u);
                    break;
                case Refused:
                    // The refusal message must begin with the map's path followed by a newline.
                    expectStoppedWith(temp / "maps/box.bsp\n");
                    EXPECT_NE(dialogs.shown[0].text.find(c.refusal), std::string::npos)
                        << dialogs.shown[0].text;
                    EXPECT_NE(dialogs.shown[0].text.find("cannot decompile it for Quake 3, RTCW "
                                                         "or Enemy Territory"),
                              std::string::npos);
                    EXPECT_FALSE(scriptWritten());
                    break;
                // With no answer queued, the question counts as cancelled, so the mode and the
                // selection must both stay unchanged.
                case AsksToSwitch:  // and nobody answered: cancelled
                    EXPECT_EQ(dialogs.asked.size(), 1u);
                    EXPECT_FALSE(scriptWritten());
                    EXPECT_FALSE(state.bspPath.empty());
                    EXPECT_EQ(state.gamemode, mode);
                    break;
            }
        }
    }
}

TEST_F(MapGameCheckTest, DamagedMapIsRefusedBeforeAnythingIsWritten) {
    const std::string whole = readBytes(testData("testbox.bsp"));
    std::string negativeOffset = header("IBSP", 46);
    // Bytes 8 to 11 hold the first lump's little-endian offset, so setting byte 11 to 0x80 sets
    // its sign bit.
    negativeOffset[8 + 3] = '\x80';  // the first lump's offset below zero
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in half, as by an interrupted download", whole.substr(0, whole.size() / 2)},
        {"one byte short", whole.substr(0, whole.size() - 1)},
        {"no room for the lump table", header("IBSP", 47).substr(0, 40)},
        {"a lump before the start", negativeOffset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = RecordingDialogs();
        selectFileWith(c.bytes);
        run();
        expectStoppedWith("The map is damaged");
        EXPECT_NE(dialogs.shown[0].text.find(state.bspPath), std::string::npos);
        EXPECT_FALSE(scriptWritten());
        EXPECT_FALSE(state.bspPath.empty());
    }
}

TEST_F(MapGameCheckTest, UnreadableMapIsToldWithTheSystemsReason) {
    for (const char* reason : {"No such file or directory", "Is a directory"}) {
        SCOPED_TRACE(reason);
        dialogs = RecordingDialogs();
        state.bspPath = temp / "maps/gone.bsp";
        // Only the second reason needs setup: a folder is created at the map's path, while the
        // first case leaves the path absent.
        if (std::strcmp(reason, "Is a directory") == 0) fs::create_directory(state.bspPath);
        run();
        expectStoppedWith("The map cannot be read:\n" + state.bspPath + "\n" + reason);
        EXPECT_FALSE(scriptWritten());
        EXPECT_EQ(state.bspPath, temp / "maps/gone.bsp");
    }
}

TEST_F(MapGameCheckTest, EnemyTerritoryMapInQuake3ModeOffersBothWolfensteinGames) {
    struct Case {
        std::size_t answer;
        GameMode switchedMode;
        const char* gameOption;
    };
    // The answer is an index into the choices, so 0 picks Enemy Territory and 1 picks RTCW, each
    // with its own `-game` option.
    const Case cases[] = {{0, kGameET, "-game et "}, {1, kGameRTCW, "-game wolf "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameOption);
        dialogs = RecordingDialogs();
        dialogs.answers = {c.answer};
        switchedTo.clear();
        state.gamemode = kGameQuake3;
        state.bspPath = temp / "maps/box.bsp";
        selectFixture("etbox.bsp");

        run();

        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].title, "Game Mode");
        EXPECT_EQ(dialogs.asked[0].text,
                  "box.bsp was built for RTCW or Enemy Territory, but the game mode is Quake 3.\n"
                  "Switch the game mode and decompile it?");
        EXPECT_EQ(dialogs.asked[0].choices,
                  (std::vector<std::string>{"Enemy Territory", "RTCW", "Cancel"}));
        // The switch arrives through the services callback, which also sets `state.gamemode`
        // before the script is built.
        EXPECT_EQ(switchedTo, std::vector<GameMode>{c.switchedMode});
        EXPECT_NE(script().find(std::string("-convert -format map -v ") + c.gameOption),
                  std::string::npos);
        // A run that goes through clears the selection, even when it needed a switch first.
        EXPECT_TRUE(state.bspPath.empty());
    }
}

TEST_F(MapGameCheckTest, Quake3MapInAWolfensteinModeOffersQuake3) {
    dialogs.answers = {0};
    state.gamemode = kGameRTCW;
    run();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text,
              "box.bsp was built for Quake 3, but the game mode is RTCW.\n"
              "Switch the game mode and decompile it?");
    EXPECT_EQ(dialogs.asked[0].choices, (std::vector<std::string>{"Quake 3", "Cancel"}));
    EXPECT_EQ(switchedTo, std::vector<GameMode>{kGameQuake3});
    // The Quake 3 converter line carries no `-game` option, so the quoted path follows `-v`
    // directly.
    EXPECT_NE(script().find("-convert -format map -v \""), std::string::npos);
}

TEST_F(MapGameCheckTest, CancelWritesNothingAndKeepsTheSelection) {
    state.gamemode = kGameET;
    // Index 1 is Cancel, because a Quake 3 map in a Wolfenstein mode is offered only "Quake 3" and
    // "Cancel".
    dialogs.answers = {1};
    run();
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(switchedTo.empty());
    EXPECT_EQ(state.gamemode, kGameET);
    EXPECT_FALSE(scriptWritten());
    EXPECT_EQ(state.bspPath, temp / "maps/box.bsp");
}

// Mode 7 is none of the three, so no question is asked; only the game-mode error is shown, and the
// script is still written.
TEST_F(MapGameCheckTest, UnknownGameModeIsNotQuestioned) {
    state.gamemode = 7;
    selectFixture("etbox.bsp");
    run();
    EXPECT_TRUE(dialogs.asked.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "No game mode selected!");
    EXPECT_TRUE(scriptWritten());
}

}  // namespace

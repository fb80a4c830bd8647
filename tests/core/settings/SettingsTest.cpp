/*
 * Checks how program settings go to and from a settings store. gameModeFromText turns stored text
 * into a game mode, SettingsLoad and SettingsSave move each ProgramState field through the store
 * under the application's name, and NumberText shapes the numbers written. The MemorySettingsStore
 * fake keeps values keyed by application, section and key, and records every key read and written
 * in order. That lets the tests check both the values and the order of access.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "settings/Settings.h"
#include "text/NumberText.h"

namespace {

// Every key that load and save touch, in the order they must be read and written; tests compare
// the store's recorded reads or writes against this list.
const std::vector<std::string> kKeysInOrder = {"q3map",   "q3mapdir", "q3dir", "etdir",
                                               "rtcwdir", "gamemode", "format"};

TEST(Settings, GameModeTextIsReadAsTheNumberAtItsStart) {
    struct Case {
        const char* text;
        int gamemode;
    };
    // Only leading blanks and the number at the start count, with halves rounded to the even
    // neighbour: "2.5" and "1.5" both give 2, and "254.5" gives 254. A result below 0 or above 255
    // reads as 0, so "255.5" (rounded to 256), "256", "-1" and the 20-digit overflow all give 0,
    // while "-0.4" rounds to zero.
    const Case cases[] = {
        {"", 0},      {"abc", 0},     {"0", 0},      {" 1", 1},      {"1", 1},
        {"  2", 2},   {"\t2", 2},     {"7", 7},      {"2.5", 2},     {"1.5", 2},
        {"0.5", 0},   {"0.51", 1},    {"2.4999", 2}, {"2.50001", 3}, {" 1 2", 1},
        {"1abc", 1},  {"+2", 2},      {"-0.4", 0},   {"-1", 0},      {"255", 255},
        {"255.5", 0}, {"254.5", 254}, {"256", 0},    {"0007", 7},    {"99999999999999999999", 0},
        {".6", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(gameModeFromText(c.text), c.gamemode) << c.text;
}

// The state is dirtied first to prove that a load from an empty store overwrites every field
// rather than leaving earlier values in place.
TEST(Settings, FirstRunLoadsEmptyPathsAndQuake3) {
    MemorySettingsStore store;
    ProgramState state;
    state.q3dir = "left over";
    state.gamemode = 2;
    SettingsLoad(state, store, "app");
    EXPECT_EQ(state.q3map, "");
    EXPECT_EQ(state.q3dir, "");
    EXPECT_EQ(state.gamemode, kGameQuake3);
    EXPECT_EQ(state.format, "map");
    EXPECT_EQ(store.reads, kKeysInOrder);
}

TEST(Settings, SaveWritesAllSixInOrderAndLoadReadsThemBack) {
    MemorySettingsStore store;
    ProgramState saved;
    saved.q3map = R"(C:\tools\q3map2\q3map2.exe)";
    saved.q3mapdir = R"(C:\tools\q3map2)";
    saved.q3dir = " /leading blank";
    saved.rtcwdir = "/rtcw";
    saved.gamemode = kGameRTCW;
    saved.format = "map_220";
    EXPECT_TRUE(SettingsSave(saved, store, "corvane"));

    EXPECT_EQ(store.writes, kKeysInOrder);
    // The game mode is written through NumberText, hence the leading blank in " 1"; an unset
    // folder is still written, as empty text.
    EXPECT_EQ((store.values[{"corvane", "a", "gamemode"}]), " 1");
    EXPECT_EQ((store.values[{"corvane", "a", "etdir"}]), "");

    ProgramState loaded;
    SettingsLoad(loaded, store, "corvane");
    EXPECT_EQ(loaded.q3map, saved.q3map);
    EXPECT_EQ(loaded.q3mapdir, saved.q3mapdir);
    // The leading blank of q3dir survives the round trip, so neither save nor load trims values.
    EXPECT_EQ(loaded.q3dir, saved.q3dir);
    EXPECT_EQ(loaded.etdir, "");
    EXPECT_EQ(loaded.rtcwdir, saved.rtcwdir);
    EXPECT_EQ(loaded.gamemode, kGameRTCW);
    EXPECT_EQ(loaded.format, "map_220");
}

TEST(Settings, StoredFormatReadsAsPlainMapUnlessItIsOneWeWrite) {
    struct Case {
        const char* stored;  // nullptr: settings written before the format existed
        const char* format;
    };
    // Only the exact texts "map", "map_bp" and "map_220" are kept. A different case, a leading
    // blank or a trailing carriage return falls back to "map", as does a missing or empty value.
    const Case cases[] = {
        {nullptr, "map"},       {"", "map"},    {"map", "map"},    {"map_bp", "map_bp"},
        {"map_220", "map_220"}, {"ase", "map"}, {"MAP_BP", "map"}, {" map_bp", "map"},
        {"map_bp\r", "map"},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        store.values[{"app", "a", "gamemode"}] = " 2";
        if (c.stored) store.values[{"app", "a", "format"}] = c.stored;
        ProgramState state;
        SettingsLoad(state, store, "app");
        EXPECT_EQ(state.format, c.format) << (c.stored ? c.stored : "(none)");
        // The game mode is checked in every case to show that a rejected format does not spoil the
        // rest of the load.
        EXPECT_EQ(state.gamemode, kGameET);
    }
}

// 7 lies within 0..255, so the load keeps it even though no named game mode matches it, and the
// save writes it back with its blank.
TEST(Settings, UnknownStoredGameModeIsWrittenBackUnchanged) {
    MemorySettingsStore store;
    store.values[{"app", "a", "gamemode"}] = "7";
    ProgramState state;
    SettingsLoad(state, store, "app");
    SettingsSave(state, store, "app");
    EXPECT_EQ((store.values[{"app", "a", "gamemode"}]), " 7");
}

TEST(Settings, AStoreThatRefusesFailsTheSaveAfterTryingEveryValue) {
    MemorySettingsStore store;
    store.full = true;
    EXPECT_FALSE(SettingsSave(ProgramState{}, store, "corvane"));
    // The save keeps going after a refused write, so every key is still attempted, in order,
    // before it reports failure.
    EXPECT_EQ(store.writes, kKeysInOrder);
    // The message names the file that the store reports for this application name.
    EXPECT_EQ(settingsNotSavedText(store.location("corvane")),
              "The settings could not be saved to /home/mapper/.config/corvane.ini. Check that "
              "you may write there and that the disk is not full. Until they are saved, the "
              "folders, game mode and output format you chose are kept only while the program "
              "runs.");
}

TEST(NumberText, BlankBeforeNonNegativeNumbers) {
    EXPECT_EQ(NumberText(7), " 7");
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(255), " 255");
    EXPECT_EQ(NumberText(-3), "-3");
}

}  // namespace

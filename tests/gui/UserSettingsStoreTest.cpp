/*
 * Tests UserSettingsStore against the real per-user INI settings. Each test works under a name
 * from uniqueApplicationName, so runs never read each other's values. Every text in kStoredTexts
 * is written and read back under its own key. SettingsSave is checked by reading the written file
 * back and comparing it whole.
 */
#include <gtest/gtest.h>

#include "GuiFakes.h"
#include "UserSettingsStore.h"
#include "settings/ProgramState.h"
#include "settings/Settings.h"

namespace {

// Values that an INI file could bend: blanks at either end, separators,
// quotes, a comma (an unquoted one reads back as a list), text beyond ASCII.
const char* const kStoredTexts[] = {
    " 7",
    " 0",
    "",
    "  two blanks",
    "trailing ",
    "/maps/with space/q3",
    R"(C:\Quake III\baseq3\)",
    "one, two",
    "semi;colon",
    R"(say "hi")",
    "=equals",
    "#hash",
    "Карты/ÉT",
};

TEST(UserSettingsStoreTest, EveryTextReadsBackUnchanged) {
    UserSettingsStore store;
    const std::string application = uniqueApplicationName();
    int index = 0;
    for (const char* text : kStoredTexts) {
        // Each text gets its own key, so a value cannot come back from an earlier write.
        const std::string key = "key" + std::to_string(index++);
        store.write(application, "a", key, text);
        EXPECT_EQ(store.read(application, "a", key), text) << "stored [" << text << "]";
    }
}

TEST(UserSettingsStoreTest, NothingStoredReadsEmpty) {
    UserSettingsStore store;
    EXPECT_EQ(store.read(uniqueApplicationName(), "a", "q3dir"), "");
}

TEST(UserSettingsStoreTest, SettingsSaveWritesOneIniFilePerApplication) {
    UserSettingsStore store;
    const std::string application = uniqueApplicationName();
    ProgramState state;
    state.q3map = "/opt/q3map2/q3map2";
    state.q3mapdir = "/opt/q3map2";
    state.q3dir = "/games/quake3/baseq3/maps";
    state.gamemode = 7;
    SettingsSave(state, store, application);

    // Keys come out sorted in section [a], and every field is written even when it is empty;
    // gamemode 7 is saved as the quoted text " 7", with the same leading blank as the first stored
    // text.
    EXPECT_EQ(settingsFileText(application).toStdString(), R"([a]
etdir=
format=map
gamemode=" 7"
q3dir=/games/quake3/baseq3/maps
q3map=/opt/q3map2/q3map2
q3mapdir=/opt/q3map2
rtcwdir=
)");
}

}  // namespace

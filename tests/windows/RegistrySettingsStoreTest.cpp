#include <gtest/gtest.h>
#include <windows.h>

#include <random>

#include "RegistrySettingsStore.h"
#include "WindowsText.h"
#include "settings/ProgramState.h"
#include "settings/Settings.h"

namespace {

// A key of its own under HKEY_CURRENT_USER, removed afterwards, so the tests
// never meet the program's own settings.
class RegistrySettingsStoreTest : public ::testing::Test {
  protected:
    RegistrySettingsStoreTest() {
        std::random_device random;
        root_ = L"Software\\Corvane-tests\\" + std::to_wstring(random());
    }
    ~RegistrySettingsStoreTest() override { RegDeleteTreeW(HKEY_CURRENT_USER, root_.c_str()); }

    // The text value under root\application\section, read with the plain API.
    std::wstring rawValue(const std::wstring& subKey, const std::wstring& name) const {
        wchar_t value[512] = {};
        DWORD bytes = sizeof value;
        DWORD type = 0;
        const std::wstring path = root_ + L"\\" + subKey;
        if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_ANY, &type, value,
                         &bytes) != ERROR_SUCCESS) {
            return L"<missing>";
        }
        return type == REG_SZ ? std::wstring(value) : L"<not text>";
    }

    std::wstring root_;
};

TEST_F(RegistrySettingsStoreTest, NothingStoredReadsAsEmptyText) {
    RegistrySettingsStore store(root_);
    EXPECT_EQ(store.read("corvane-bsp-decompiler", "a", "q3map"), "");
}

TEST_F(RegistrySettingsStoreTest, ValuesAreTextUnderApplicationAndSection) {
    RegistrySettingsStore store(root_);
    store.write("corvane-bsp-decompiler", "a", "q3mapdir", R"(C:\tools\q3map2)");
    store.write("corvane-bsp-decompiler", "a", "gamemode", " 2");
    EXPECT_EQ(rawValue(L"corvane-bsp-decompiler\\a", L"q3mapdir"), LR"(C:\tools\q3map2)");
    EXPECT_EQ(rawValue(L"corvane-bsp-decompiler\\a", L"gamemode"), L" 2");
    EXPECT_EQ(store.read("corvane-bsp-decompiler", "a", "gamemode"), " 2");
    EXPECT_EQ(store.read("other-name", "a", "gamemode"), "");
}

TEST_F(RegistrySettingsStoreTest, TextKeepsEveryCharacterAndAnEmptyValueIsStored) {
    RegistrySettingsStore store(root_);
    struct Case {
        const char* key;
        std::string text;
    };
    const Case cases[] = {
        {"etdir", R"(C:\Spiele\Wolfenstein – ÉT\etmain\maps)"},
        {"q3dir", "D:\\\xE5\x9C\xB0\xE5\x9B\xBE"},  // CJK folder name
        {"rtcwdir", ""},
        {"q3map", std::string(2000, 'x')},  // longer than any first guess of a buffer
    };
    for (const Case& c : cases) store.write("app", "a", c.key, c.text);
    for (const Case& c : cases) EXPECT_EQ(store.read("app", "a", c.key), c.text) << c.key;
    EXPECT_EQ(rawValue(L"app\\a", L"rtcwdir"), L"");
}

TEST_F(RegistrySettingsStoreTest, SettingsSurviveASaveAndALoad) {
    ProgramState saved;
    saved.q3map = R"(C:\q3map2\q3map2.exe)";
    saved.q3mapdir = R"(C:\q3map2)";
    saved.q3dir = R"(C:\Quake III Arena\baseq3\maps)";
    saved.etdir = R"(C:\ET\etmain\maps)";
    saved.rtcwdir = "";
    saved.gamemode = 1;
    RegistrySettingsStore store(root_);
    SettingsSave(saved, store, "corvane-bsp-decompiler");
    ProgramState loaded;
    SettingsLoad(loaded, store, "corvane-bsp-decompiler");
    EXPECT_EQ(loaded.q3map, saved.q3map);
    EXPECT_EQ(loaded.q3dir, saved.q3dir);
    EXPECT_EQ(loaded.etdir, saved.etdir);
    EXPECT_EQ(loaded.gamemode, 1);
    EXPECT_EQ(rawValue(L"corvane-bsp-decompiler\\a", L"gamemode"), L" 1");
    EXPECT_TRUE(SettingsSave(saved, store, "corvane-bsp-decompiler"));
}

// The registry refuses a lasting key under one that lasts only until the
// session ends: as a key the user may not write, every value is refused, and
// the save says so, naming the key a person would look under.
TEST_F(RegistrySettingsStoreTest, AKeyThatCannotBeWrittenFailsTheSave) {
    // The keys above it last, so that the other tests' keys still may.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, root_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    const std::wstring volatileRoot = root_ + L"\\session";
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, volatileRoot.c_str(), 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    RegistrySettingsStore store(volatileRoot);
    EXPECT_FALSE(store.write("app", "a", "q3dir", "C:\\maps"));
    ProgramState state;
    state.q3dir = "C:\\maps";
    EXPECT_FALSE(SettingsSave(state, store, "app"));
    EXPECT_EQ(store.location("app"), "HKEY_CURRENT_USER\\" + utf8FromWide(volatileRoot) + "\\app");
    EXPECT_EQ(rawValue(L"session\\app\\a", L"q3dir"), L"<missing>");
}

}  // namespace

/*
 * Checks launching a batch script. The script runs with its own folder as the working folder, even
 * when that folder's name holds "%". A script in a missing folder yields a failure that names its
 * path. While a script runs, its folder reads as busy and its file refuses writers, and the ended
 * handler fires only after the script exits. Launch returns before the script has run, so results
 * are polled for or awaited.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "ConsoleLauncher.h"
#include "TempFolder.h"
#include "WindowsText.h"

namespace {

// Polls every 50 ms until the file appears, and gives false once the limit has passed.
bool waitForFile(const std::filesystem::path& path, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The script runs in the folder it lies in, and a "%" in that folder's name is
// never expanded by the command interpreter.
TEST(ConsoleLauncher, RunsTheScriptInItsOwnFolderWithPercentSigns) {
    TempFolder temp;
    // If "%PATH%" were expanded, the path would change and the script would not be found.
    const std::filesystem::path folder = temp.path() / "100%PATH% maps";
    std::filesystem::create_directories(folder);
    {
        std::ofstream script(folder / "bsp2map.bat", std::ios::binary);
        // The name is relative, so ran.txt appears in this folder only if it is the working
        // folder.
        script << "echo ran> ran.txt\r\n";
    }
    ConsoleLauncher launcher;
    EXPECT_EQ(launcher.launch((folder / "bsp2map.bat").string()), std::nullopt);
    EXPECT_TRUE(waitForFile(folder / "ran.txt", std::chrono::seconds(20)));
}

TEST(ConsoleLauncher, AScriptInAMissingFolderIsReportedWithItsPath) {
    TempFolder temp;
    const std::string script = (temp.path() / "no such folder" / "bsp2map.bat").string();
    ConsoleLauncher launcher;
    const std::optional<std::string> failure = launcher.launch(script);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(script), std::string::npos) << *failure;
}

// While the launched script runs, its folder is busy and nobody can rewrite
// the script; its end is reported once, and then the folder is free again.
TEST(ConsoleLauncher, TheFolderIsBusyUntilTheScriptEndsAndItsEndIsReported) {
    wchar_t self[MAX_PATH];
    // The helper lies beside this test executable, so everything after the last separator is
    // swapped for its name.
    std::wstring helper(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
    helper.replace(helper.find_last_of(L"\\/") + 1, std::wstring::npos, L"test-helper.exe");

    TempFolder temp;
    const std::filesystem::path folder = temp.path() / "q3map2";
    const std::filesystem::path other = temp.path() / "other";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(other);
    const std::filesystem::path script = folder / "bsp2map.bat";
    // Runs until the test lets it end by making the gate file.
    std::ofstream(script, std::ios::binary)
        << "@\"" << utf8FromWide(helper) << "\" wait-for gate.txt\r\n";
    std::ofstream(other / "bsp2map.bat", std::ios::binary) << "@echo idle\r\n";

    ConsoleLauncher launcher;
    // Shared: the launcher's thread may outlive a failed test.
    auto ended = std::make_shared<std::promise<ScriptEnded>>();
    // A second value would make set_value throw, so an end reported twice would not pass
    // unnoticed.
    launcher.setEndedHandler([ended](const ScriptEnded& end) { ended->set_value(end); });
    std::future<ScriptEnded> endedLater = ended->get_future();
    ASSERT_EQ(launcher.launch(script.string()), std::nullopt);

    EXPECT_TRUE(launcher.runningIn(folder.string()));
    EXPECT_FALSE(launcher.runningIn(other.string()));
    EXPECT_FALSE(launcher.runningIn((temp.path() / "missing").string()));
    // Even with every sharing flag, opening the script for writing must fail while it runs.
    HANDLE writer = CreateFileW(script.wstring().c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "another writer could rewrite the running script";
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_FALSE(std::ofstream(script, std::ios::binary | std::ios::app).is_open());
    // The helper is still waiting for its gate, so no end may have arrived yet.
    EXPECT_EQ(endedLater.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);

    // The gate name in the script is relative, so the file must be made in the script's folder,
    // which is its working folder.
    std::ofstream(folder / "gate.txt") << "";
    ASSERT_EQ(endedLater.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const ScriptEnded end = endedLater.get();
    EXPECT_EQ(end.scriptPath, script.string());
    EXPECT_TRUE(end.started);
    EXPECT_FALSE(launcher.runningIn(folder.string()));
    EXPECT_TRUE(std::ofstream(script, std::ios::binary | std::ios::app).is_open());
}

}  // namespace

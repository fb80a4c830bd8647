#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ConsoleLauncher.h"
#include "TempFolder.h"

namespace {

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
    const std::filesystem::path folder = temp.path() / "100%PATH% maps";
    std::filesystem::create_directories(folder);
    {
        std::ofstream script(folder / "bsp2map.bat", std::ios::binary);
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

}  // namespace

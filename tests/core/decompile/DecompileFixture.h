#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "Fakes.h"
#include "TempFolder.h"
#include "decompile/DecompileRun.h"

namespace fs = std::filesystem;

// A script written out with DIR for the converter's folder and MAPS for the
// maps' folder, one line to a line, as the interpreter reads it.
inline std::string expectedScript(std::string text, const std::string& dir,
                                  const std::string& maps) {
    for (const auto& [name, value] : {std::pair{"DIR", dir}, std::pair{"MAPS", maps}})
        for (std::size_t at = text.find(name); at != std::string::npos;
             at = text.find(name, at + value.size()))
            text.replace(at, std::string(name).size(), value);
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

// Runs decompiles against a converter folder in a temporary folder, with
// Linux paths, and records what the person would have seen.
class DecompileFixture : public ::testing::Test {
  protected:
    DecompileFixture() {
        fs::create_directories(temp.path() / "q3map2.5");
        fs::create_directories(temp.path() / "maps");
        state.q3map = temp / "q3map2.5/q3map2";
        state.q3mapdir = temp / "q3map2.5";
        state.gamemode = kGameQuake3;
        state.bspPath = temp / "maps/box.bsp";
        fs::copy_file(testData("testbox.bsp"), state.bspPath);
        inputs.listPath = temp / "maps";
    }

    void run() {
        DecompileServices services{dialogs, launcher, encoder, '/', [this](GameMode mode) {
                                       switchedTo.push_back(mode);
                                       state.gamemode = mode;
                                   }};
        launched = DecompileRun(state, inputs, services);
    }
    std::string scriptPath() const { return temp / "q3map2.5/bsp2map.bat"; }
    std::string script() const { return readBytes(scriptPath()); }
    bool scriptWritten() const { return fs::exists(scriptPath()); }

    void expectStoppedWith(const std::string& messageStart) {
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text.rfind(messageStart, 0), 0u) << dialogs.shown[0].text;
        EXPECT_EQ(dialogs.shown[0].title, "Error");
        EXPECT_TRUE(launcher.launched.empty());
    }

    TempFolder temp{"corvane-decompile"};
    ProgramState state;
    WindowInputs inputs;
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    Utf8ScriptEncoder encoder;
    std::vector<GameMode> switchedTo;     // what the Game Mode menu was asked to select
    std::optional<LaunchedRun> launched;  // what the last run() started
};

// Changes the working folder for one test, so that Windows paths written on
// Linux become single odd file names inside a temporary folder.
class WorkingFolder {
  public:
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(previous_); }

  private:
    fs::path previous_;
};

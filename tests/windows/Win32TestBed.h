#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "Application.h"
#include "Form.h"
#include "TempFolder.h"

// Runs what the event loop would: queued input through the dialog handling,
// posted work, paints.
inline void pump() {
    for (int i = 0; i < 3; ++i) Application::processEvents();
}

// The window behind a control or form, for checks against the system's state.
HWND windowOf(const Form& form);
HWND windowOf(const class Control& control);

// A form to put controls on.
class TestForm : public Form {
  public:
    TestForm() { setClientSize(6000, 4000); }
    HWND window() const { return windowOf(*this); }
};

// Types keys as the person would, into the focused window of the active form.
void pressKey(WORD key, bool alt = false);

// A folder of files (a name ending in "/" is a folder), removed afterwards.
class FolderWith {
  public:
    FolderWith(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            const std::filesystem::path path =
                temp_.path() / std::filesystem::path(std::u8string(name.begin(), name.end()));
            if (name.back() == '/') {
                std::filesystem::create_directories(path);
            } else {
                std::ofstream(path) << "x";
            }
        }
    }
    std::string path() const {
        const std::u8string text = temp_.path().u8string();
        return {text.begin(), text.end()};
    }
    std::filesystem::path fsPath() const { return temp_.path(); }

  private:
    TempFolder temp_{"corvane-win32"};
};

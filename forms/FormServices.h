#pragma once

#include <functional>
#include <string>

#include "ConverterWatch.h"
#include "decompile/UserDialogs.h"
#include "results/FileWatcher.h"
#include "script/ScriptEncoder.h"
#include "script/ScriptLauncher.h"
#include "settings/PathRules.h"
#include "settings/ProgramState.h"
#include "settings/SettingsStore.h"

// What the forms work on and with: the program's state and the outside world,
// real in the program and fakes in tests.
struct FormServices {
    ProgramState& state;
    SettingsStore& settings;
    std::string application;  // the name the settings are stored under
    UserDialogs& dialogs;
    ScriptLauncher& launcher;
    const ScriptEncoder& encoder;
    ConverterWatch& converter;  // what the chosen converter is and writes
    char separator = kNativeSeparator;
    // Follows a running script's status file; without one the results list
    // changes when the script ends.
    FileWatcher* fileWatcher = nullptr;
    // Opens a folder in the desktop's file manager; the toolkit's own when empty.
    std::function<bool(const std::string& folder)> openFolder = nullptr;
};

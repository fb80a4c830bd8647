#pragma once

#include <string>

#include "ConverterWatch.h"
#include "PathRules.h"
#include "ProgramState.h"
#include "ScriptEncoder.h"
#include "ScriptLauncher.h"
#include "SettingsStore.h"
#include "UserDialogs.h"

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
};

#pragma once

#include <string>
#include <string_view>

#include "settings/GameMode.h"
#include "settings/ProgramState.h"
#include "settings/SettingsStore.h"

// Every setting lives in this one section of the application's store.
inline constexpr const char* kSettingsSection = "a";

// Reads the five paths, the game mode and the output format into the state.
void SettingsLoad(ProgramState& state, SettingsStore& store, const std::string& application);

// Writes all seven values, empty paths included, with the game mode as
// NumberText. False when any of them could not be stored; the others are
// still written.
bool SettingsSave(const ProgramState& state, SettingsStore& store, const std::string& application);

// Says that the settings could not be written to the store's location, and
// what that means for the person's choices.
std::string settingsNotSavedText(const std::string& location);

// The number at the start of a stored game mode, after any leading blanks,
// rounded to the nearest whole number with halves going to the even one.
// Empty or non-numeric text, and numbers outside 0 to 255, give 0.
GameMode gameModeFromText(std::string_view text);

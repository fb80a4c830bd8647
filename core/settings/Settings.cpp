/*
 * Reads and writes the stored settings through a SettingsStore, all in one section: the five paths
 * through a table of pointers to ProgramState members, the game mode parsed leniently from text,
 * and the output format checked against the known formats. Load and save walk the same table, so a
 * path added to kPathSettings is both read and written. Saving goes on after a failed write and
 * reports only whether every write succeeded.
 */
#include "settings/Settings.h"

#include <algorithm>
#include <string_view>

#include "settings/OutputFormat.h"
#include "text/NumberText.h"

namespace {

struct PathSetting {
    const char* key;
    // A pointer to member, so one loop reaches any of the string fields through state.*field.
    std::string ProgramState::*field;
};

// The order in which the values are read and written.
constexpr PathSetting kPathSettings[] = {
    {"q3map", &ProgramState::q3map},     {"q3mapdir", &ProgramState::q3mapdir},
    {"q3dir", &ProgramState::q3dir},     {"etdir", &ProgramState::etdir},
    {"rtcwdir", &ProgramState::rtcwdir},
};
constexpr const char* kGameModeKey = "gamemode";
constexpr const char* kFormatKey = "format";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view takeDigits(std::string_view& text) {
    std::size_t end = 0;
    while (end < text.size() && isDigit(text[end])) ++end;
    std::string_view digits = text.substr(0, end);
    // The caller's view is advanced past the digits, so parsing continues right after them.
    text.remove_prefix(end);
    return digits;
}

// Compares the fraction's digits with one half: -1 below, 0 exactly, 1 above.
int compareWithHalf(std::string_view fraction) {
    // An empty fraction, or one whose first digit is below 5, is below a half: ".49" gives -1.
    if (fraction.empty() || fraction[0] < '5') return -1;
    if (fraction[0] > '5') return 1;
    // A leading 5 is exactly a half only when every later digit is zero: ".500" gives 0, ".501"
    // gives 1.
    return fraction.find_first_not_of('0', 1) == std::string_view::npos ? 0 : 1;
}

}  // namespace

GameMode gameModeFromText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string_view whole = takeDigits(text);
    std::string_view fraction;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        fraction = takeDigits(text);
    }

    // Leading zeros go first so that "0002" counts as one digit in the length check below.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > 3) return 0;  // far beyond a byte; also keeps the sum below from overflowing
    unsigned value = 0;
    for (char digit : whole) value = value * 10 + static_cast<unsigned>(digit - '0');

    const int half = compareWithHalf(fraction);
    // Halves go to the even number: "2.5" stays 2, "3.5" becomes 4, and "1.6" becomes 2.
    if (half > 0 || (half == 0 && value % 2 == 1)) ++value;

    // "300" and "-1" both give 0, while "-0.4" rounds to 0 and passes as 0.
    if (value > 255 || (negative && value != 0)) return 0;
    return static_cast<GameMode>(value);
}

void SettingsLoad(ProgramState& state, SettingsStore& store, const std::string& application) {
    for (const PathSetting& setting : kPathSettings)
        state.*setting.field = store.read(application, kSettingsSection, setting.key);
    // A value within a byte but outside 0 to 2, such as 7, is kept as read; converterOptions later
    // gives nothing for it.
    state.gamemode = gameModeFromText(store.read(application, kSettingsSection, kGameModeKey));
    state.format = outputFormatFromText(store.read(application, kSettingsSection, kFormatKey));
}

bool SettingsSave(const ProgramState& state, SettingsStore& store, const std::string& application) {
    bool saved = true;
    for (const PathSetting& setting : kPathSettings)
        saved &= store.write(application, kSettingsSection, setting.key, state.*setting.field);
    saved &= store.write(application, kSettingsSection, kGameModeKey, NumberText(state.gamemode));
    saved &= store.write(application, kSettingsSection, kFormatKey, state.format);
    return saved;
}

std::string settingsNotSavedText(const std::string& location) {
    return "The settings could not be saved to " + location +
           ". Check that you may write there and that the disk is not full. Until they are "
           "saved, the folders, game mode and output format you chose are kept only while the "
           "program runs.";
}

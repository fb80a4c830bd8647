/*
 * Reads and writes the main window's placement as five whole-number strings in the settings
 * section.
 */
#include "WindowPlacementSettings.h"

#include <charconv>

#include "settings/Settings.h"

namespace {

// from_chars must use the whole text, so "12px" stops at 'p' and is refused; empty text and
// numbers too large for an int give nothing too.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<FormPlacement> loadWindowPlacement(SettingsStore& store,
                                                 const std::string& application) {
    const auto read = [&](const char* key) {
        return wholeNumber(store.read(application, kSettingsSection, key));
    };
    const std::optional<int> left = read(kWindowLeftKey);
    const std::optional<int> top = read(kWindowTopKey);
    const std::optional<int> width = read(kWindowWidthKey);
    const std::optional<int> height = read(kWindowHeightKey);
    const std::optional<int> maximised = read(kWindowMaximisedKey);
    // One missing or malformed value, or a width or height of 0 or below, rejects the whole
    // placement.
    if (!left || !top || !width || !height || !maximised || *width <= 0 || *height <= 0)
        return std::nullopt;
    // Any stored maximised value other than 0 counts as maximised, so "2" does too.
    return FormPlacement{*left, *top, {*width, *height}, *maximised != 0};
}

void saveWindowPlacement(const FormPlacement& placement, SettingsStore& store,
                         const std::string& application) {
    const auto write = [&](const char* key, int value) {
        store.write(application, kSettingsSection, key, std::to_string(value));
    };
    write(kWindowLeftKey, placement.left);
    write(kWindowTopKey, placement.top);
    write(kWindowWidthKey, placement.client.width);
    write(kWindowHeightKey, placement.client.height);
    // Maximised is written as 1 or 0, which loading reads back as false for 0 and true for 1.
    write(kWindowMaximisedKey, placement.maximised ? 1 : 0);
}

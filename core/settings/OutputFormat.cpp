/*
 * Checks format names against kOutputFormats and a converter's writable list, falling back to the
 * plain "map" format wherever a name is unknown or not writable.
 */
#include "settings/OutputFormat.h"

#include <algorithm>

namespace {

bool contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::string outputFormatFromText(std::string_view text) {
    return contains(kOutputFormats, text) ? std::string(text) : kDefaultOutputFormat;
}

// Follows the kOutputFormats order, not the converter's: listed {"map_220"} gives {"map",
// "map_220"}.
std::vector<std::string> writableFormats(const std::vector<std::string>& listed) {
    std::vector<std::string> writable;
    for (const std::string& format : kOutputFormats)
        if (format == kDefaultOutputFormat || contains(listed, format)) writable.push_back(format);
    return writable;
}

bool converterWrites(std::string_view format, const std::vector<std::string>& writable) {
    return format == kDefaultOutputFormat || contains(writable, format);
}

FormatChoice formatForConverter(std::string_view chosen, const std::vector<std::string>& writable) {
    if (contains(writable, chosen)) return {std::string(chosen), false};
    // Reached only when writable lacks the choice: "map_bp" gives {"map", true}, while "map"
    // itself gives changed false.
    return {kDefaultOutputFormat, chosen != kDefaultOutputFormat};
}

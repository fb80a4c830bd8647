#pragma once

#include <string>
#include <string_view>
#include <vector>

// The .map formats the program can ask q3map2 for, in the order they are offered.
inline constexpr const char* kFormatQuake3 = "map";
inline constexpr const char* kFormatBrushPrimitives = "map_bp";
inline constexpr const char* kFormatValve220 = "map_220";
inline const std::vector<std::string> kOutputFormats = {kFormatQuake3, kFormatBrushPrimitives,
                                                        kFormatValve220};

// Every q3map2 that can decompile writes the plain Quake 3 format.
inline constexpr const char* kDefaultOutputFormat = kFormatQuake3;

// A stored format; empty or unknown text reads as the default, so settings
// written before the format existed, or edited by hand, keep working.
std::string outputFormatFromText(std::string_view text);

// Which of our formats a converter writes, given what it lists. One that lists
// nothing writes the plain format only; the plain format is always there.
std::vector<std::string> writableFormats(const std::vector<std::string>& listed);

// Whether the format may be passed to a converter that was found to write
// these: the plain format always, another only once the converter has listed it.
bool converterWrites(std::string_view format, const std::vector<std::string>& writable);

struct FormatChoice {
    std::string format;
    bool changed = false;  // the chosen format was turned back to the default
};

// The format to keep once a converter is known: the chosen one when the
// converter writes it, the default otherwise. Passing a format that a build
// does not know makes it write an ASE model instead, and still succeed.
FormatChoice formatForConverter(std::string_view chosen, const std::vector<std::string>& writable);

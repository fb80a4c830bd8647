#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The version q3map2 prints as the first line of its output, whatever its
// arguments: "2.5.17", "2.5.17n" for a maintained fork's release, or
// "2.5.17n-git-10165e8" for a build from that fork's git tree.
struct ConverterVersion {
    std::vector<unsigned> numbers;  // 2, 5, 17
    std::string suffix;             // "n", or empty
    std::string text;               // the numbers and the suffix: "2.5.17n"
};

// The oldest q3map2 that can turn a compiled map back into map source.
inline constexpr const char* kMinimumConverterVersion = "2.5.6";

// The version at the start of the output's first line: numbers joined by dots,
// then letters at most; what follows them (a build's "-git-10165e8", a
// release's " beta") is no part of it. Nothing when the line does not start so.
std::optional<ConverterVersion> versionFromOutput(std::string_view output);

// Compares number by number; a missing number counts as 0. The suffix is a
// build's mark, not a step: 2.5.17n is as new as 2.5.17.
bool isOlderThanMinimum(const ConverterVersion& version);

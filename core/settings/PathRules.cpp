#include "settings/PathRules.h"

#include <algorithm>

namespace {

constexpr std::string_view kWorkingCopyExtension = ".bsp";
constexpr std::string_view kConvertedSuffix = "_converted.map";
constexpr std::string_view kMapExtension = ".map";
constexpr std::string_view kScriptName = "bsp2map.bat";
constexpr std::string_view kStatusName = "bsp2map-status.txt";
constexpr std::string_view kAseExtension = ".ase";

bool isSeparator(char c, char separator) {
    // With '\\' as the separator a '/' counts too; with '/' a backslash is an ordinary name
    // character.
    return c == separator || (separator == '\\' && c == '/');
}

// Where the file name starts: just after the last separator.
std::size_t fileNameStart(std::string_view path, char separator) {
    auto last = std::find_if(path.rbegin(), path.rend(),
                             [separator](char c) { return isSeparator(c, separator); });
    // rend() - last is the found separator's index plus one, which is where the name starts; with
    // no separator last is rend() and the result is 0.
    return static_cast<std::size_t>(path.rend() - last);
}

}  // namespace

std::string joinPath(std::string_view folder, std::string_view name, char separator) {
    std::string joined(folder);
    joined += separator;
    joined += name;
    return joined;
}

std::string fileNameOf(std::string_view path, char separator) {
    return std::string(path.substr(fileNameStart(path, separator)));
}

std::string folderOf(std::string_view path, char separator) {
    const std::size_t start = fileNameStart(path, separator);
    // start - 1 drops the separator itself: "C:\maps\a.bsp" gives "C:\maps", and a bare name gives
    // empty text.
    return start == 0 ? std::string() : std::string(path.substr(0, start - 1));
}

std::string workingCopyName(std::string_view bspTitle) {
    // Without a dot rfind gives npos and min keeps the whole title: "q3dm1" becomes "q3dm1.bsp".
    std::string stem(bspTitle.substr(0, std::min(bspTitle.rfind('.'), bspTitle.size())));
    std::replace(stem.begin(), stem.end(), '.', '_');
    return stem + std::string(kWorkingCopyExtension);
}

std::string convertedPathOf(std::string_view workPath) {
    std::string_view stem = workPath;
    // Only an exact, case-sensitive ".bsp" ending is removed: "dm1.bsp" gives "dm1_converted.map";
    // any other ending stays and the suffix follows it.
    if (stem.ends_with(kWorkingCopyExtension)) stem.remove_suffix(kWorkingCopyExtension.size());
    return std::string(stem) + std::string(kConvertedSuffix);
}

std::string asePathOf(std::string_view workPath) {
    std::string_view stem = workPath;
    if (stem.ends_with(kWorkingCopyExtension)) stem.remove_suffix(kWorkingCopyExtension.size());
    return std::string(stem) + std::string(kAseExtension);
}

std::string mapPathOf(std::string_view bspPath, char separator) {
    const std::size_t nameStart = fileNameStart(bspPath, separator);
    const std::size_t dot = bspPath.rfind('.');
    // A dot before the name's start lies in a folder and is not cut: "maps.v2/dm1" gives
    // "maps.v2/dm1.map".
    const bool nameHasDot = dot != std::string_view::npos && dot >= nameStart;
    return std::string(bspPath.substr(0, nameHasDot ? dot : bspPath.size())) +
           std::string(kMapExtension);
}

std::optional<std::string> converterOptions(GameMode gamemode, std::string_view format) {
    // Every option ends in a blank so the game option can follow directly: ET with "map" gives "
    // -convert -format map -v -game et ".
    const std::string convert = " -convert -format " + std::string(format) + " -v ";
    switch (gamemode) {
        case kGameQuake3:
            return convert;
        case kGameRTCW:
            return convert + "-game wolf ";
        case kGameET:
            return convert + "-game et ";
        default:
            // An unknown stored mode yields no options at all, so no converter command is built
            // for it.
            return std::nullopt;
    }
}

std::string scriptPathIn(std::string_view q3mapdir, char separator) {
    return joinPath(q3mapdir, kScriptName, separator);
}

std::string statusPathIn(std::string_view q3mapdir, char separator) {
    return joinPath(q3mapdir, kStatusName, separator);
}

/*
 * Pure string rules for maps packed in .pk3 archives. They recognize archive, map and entry names,
 * turn an entry name into a title, a list caption and the path of its .map, and find the folder
 * above a maps folder. The constants fix the letters compared without case ("maps", ".pk3",
 * ".bsp") and the '/' that entry names use. Functions that take a separator also accept '/' when
 * the separator is '\\', so Windows paths written either way are handled.
 */
#include "archives/ArchiveMapNames.h"

#include <algorithm>

#include "settings/PathRules.h"
#include "text/CaseBlind.h"

namespace {

constexpr std::string_view kArchiveExtension = ".pk3";
constexpr std::string_view kMapsFolder = "maps";
constexpr std::string_view kMapExtension = ".bsp";
constexpr char kEntrySeparator = '/';
// Characters Windows refuses in a file name, or reads as a drive or a
// separator; the others below 0x20 are refused as well.
constexpr std::string_view kForbiddenInNames = "\\:*?\"<>|";
constexpr std::string_view kCaptionOpen = "  (";
constexpr std::string_view kCaptionClose = ")";

bool isSeparator(char c, char separator) {
    return c == separator || (separator == '\\' && c == '/');
}

// One path part must be nonempty, must not be "." or "..", and must hold no control byte, DEL or
// character listed above; bytes from 0x80 up pass, so UTF-8 names are allowed.
bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f || kForbiddenInNames.find(c) != std::string_view::npos;
    });
}

// The entry's path below maps/.
std::string_view belowMapsFolder(std::string_view entryName) {
    // Drops as many characters as "maps/" has, which isArchiveMapEntry checks; std::min keeps a
    // shorter name from going out of range.
    return entryName.substr(std::min(entryName.size(), kMapsFolder.size() + 1));
}

std::string_view lastPart(std::string_view entryName) {
    const std::size_t slash = entryName.rfind(kEntrySeparator);
    return slash == std::string_view::npos ? entryName : entryName.substr(slash + 1);
}

std::string mapFileName(std::string_view entryName) {
    std::string_view title = lastPart(entryName);
    // Removes as many characters as ".bsp" has: maps/dm/oa_dm4.bsp gives oa_dm4, then oa_dm4.map.
    title.remove_suffix(std::min(title.size(), kMapExtension.size()));
    return std::string(title) + ".map";
}

}  // namespace

bool isArchiveFileName(std::string_view fileName) {
    // The name must be longer than the extension, so a file named just ".pk3" is not an archive.
    return fileName.size() > kArchiveExtension.size() &&
           endsWithIgnoringCase(fileName, kArchiveExtension);
}

bool isMapFileName(std::string_view fileName) {
    return fileName.size() > kMapExtension.size() && endsWithIgnoringCase(fileName, kMapExtension);
}

bool isArchiveMapEntry(std::string_view entryName) {
    // The name must start with "maps" in any case followed by '/': "Maps/x.bsp" passes, while
    // "mapsx/a.bsp" and "maps" alone do not.
    if (entryName.size() <= kMapsFolder.size() ||
        !equalsIgnoringCase(entryName.substr(0, kMapsFolder.size()), kMapsFolder) ||
        entryName[kMapsFolder.size()] != kEntrySeparator)
        return false;
    std::string_view rest = belowMapsFolder(entryName);
    // Every part between slashes is checked, the last one too: "maps//a.bsp" fails on its empty
    // part and "maps/../a.bsp" on "..".
    for (;;) {
        const std::size_t slash = rest.find(kEntrySeparator);
        if (!isPlainName(rest.substr(0, slash))) return false;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // rest now holds only the last part, which must be longer than ".bsp" itself.
    return rest.size() > kMapExtension.size() && endsWithIgnoringCase(rest, kMapExtension);
}

std::string archiveMapTitle(std::string_view entryName) {
    return std::string(lastPart(entryName));
}

std::string archiveMapCaption(std::string_view entryName, std::string_view archiveFileName) {
    // maps/dm/oa.bsp in pak1.pk3 shows as "dm/oa.bsp  (pak1.pk3)".
    return std::string(belowMapsFolder(entryName)) + std::string(kCaptionOpen) +
           std::string(archiveFileName) + std::string(kCaptionClose);
}

std::optional<std::string> parentArchiveFolder(std::string_view listedFolder, char separator) {
    std::string_view folder = listedFolder;
    while (!folder.empty() && isSeparator(folder.back(), separator)) folder.remove_suffix(1);
    const std::string nameOfFolder = fileNameOf(folder, separator);
    // A path that is only the name "maps" has nothing above it, so it gives nothing.
    if (!equalsIgnoringCase(nameOfFolder, kMapsFolder) || nameOfFolder.size() == folder.size())
        return std::nullopt;
    std::string_view parent = folder.substr(0, folder.size() - nameOfFolder.size());
    // Keep the separator of a root ("/" or "C:\"); drop the one between names.
    const std::string_view withoutSeparator = parent.substr(0, parent.size() - 1);
    // "/games/q3/maps" gives "/games/q3"; "/maps" gives "/" because nothing is left; "C:\maps"
    // gives "C:\" because a colon is left.
    const bool isRoot = withoutSeparator.empty() || withoutSeparator.back() == ':' ||
                        isSeparator(withoutSeparator.back(), separator);
    return std::string(isRoot ? parent : withoutSeparator);
}

std::string archivePathIn(std::string_view folder, std::string_view archiveFileName,
                          char separator) {
    // A folder that already ends in a separator, as a root does, gets the name appended directly;
    // otherwise joinPath joins the two.
    if (!folder.empty() && isSeparator(folder.back(), separator))
        return std::string(folder) + std::string(archiveFileName);
    return joinPath(folder, archiveFileName, separator);
}

std::string archiveMapPathIn(std::string_view listedFolder, std::string_view entryName,
                             char separator) {
    return joinPath(listedFolder, mapFileName(entryName), separator);
}

std::string archiveMapPathBeside(std::string_view archivePath, std::string_view entryName,
                                 char separator) {
    const std::size_t nameLength = fileNameOf(archivePath, separator).size();
    // Keeps the archive's path up to its file name as fileNameOf finds it, and puts the map's .map
    // name there: /q3/baseq3/pak1.pk3 with maps/oa_dm4.bsp gives /q3/baseq3/oa_dm4.map.
    return std::string(archivePath.substr(0, archivePath.size() - nameLength)) +
           mapFileName(entryName);
}

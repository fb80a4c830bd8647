#pragma once

#include <optional>
#include <string>
#include <string_view>

// The names around a map shipped inside a .pk3 archive, as pure functions of
// strings. Entry names inside an archive always use '/'.

// .pk3 in any letter case.
bool isArchiveFileName(std::string_view fileName);

// .bsp in any letter case, as the list's "*.bsp" matches.
bool isMapFileName(std::string_view fileName);

// A map the engine can load: under maps/ (any letter case, also in folders
// below it) and ending in .bsp. A name that could not become a file name on
// every system (a backslash, a drive colon, "..", a control character) is
// not a map: only its last part is ever used, and that part must stay one
// plain name inside the folder it is written to.
bool isArchiveMapEntry(std::string_view entryName);

// The map's file name, which names its working copy: maps/oa_dm4.bsp gives oa_dm4.bsp.
std::string archiveMapTitle(std::string_view entryName);

// What the list shows: the map's path below maps/, two blanks and the
// archive's name in brackets.
std::string archiveMapCaption(std::string_view entryName, std::string_view archiveFileName);

// A game keeps its archives one level above its maps folder: for a listed
// folder named maps (any letter case) that folder; otherwise nothing.
std::optional<std::string> parentArchiveFolder(std::string_view listedFolder, char separator);

// The archive's path: folder and name with one separator, none added after a
// folder that already ends in one.
std::string archivePathIn(std::string_view folder, std::string_view archiveFileName,
                          char separator);

// The .map of a map picked from the list: in the folder the list shows.
std::string archiveMapPathIn(std::string_view listedFolder, std::string_view entryName,
                             char separator);

// The .map of a map picked from an archive chosen with Browse: beside the archive.
std::string archiveMapPathBeside(std::string_view archivePath, std::string_view entryName,
                                 char separator);

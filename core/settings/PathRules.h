#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/GameMode.h"

// The separator between folder and file names on this system.
#ifdef _WIN32
inline constexpr char kNativeSeparator = '\\';
#else
inline constexpr char kNativeSeparator = '/';
#endif

// The paths one decompile works with, worked out as pure functions of strings.
// `separator` is the system's separator; with '\\' a '/' separates names too,
// as it does on Windows.

// Folder and name with exactly one separator between them, even after a folder
// that already ends in one: the list at a drive root yields C:\\name.bsp.
std::string joinPath(std::string_view folder, std::string_view name, char separator);

// The part after the last separator.
std::string fileNameOf(std::string_view path, char separator);

// The part before the last separator; empty for a bare name.
std::string folderOf(std::string_view path, char separator);

// The name of the copy of the map that the converter works on. q3map2 cuts its
// input at the last dot and appends ".bsp", and a name with further dots loads
// wrongly, so the copy has exactly one dot: my.map.v2.bsp becomes my_map_v2.bsp.
std::string workingCopyName(std::string_view bspTitle);

// Where q3map2 leaves its result beside the working copy.
std::string convertedPathOf(std::string_view workPath);

// Where a q3map2 that does not know the asked format leaves what it writes
// instead (2.5.17 falls back to ASE and still succeeds).
std::string asePathOf(std::string_view workPath);

// The .map beside the selected map: the extension of its file name replaced.
std::string mapPathOf(std::string_view bspPath, char separator);

// The converter's options for the game mode and the .map format, each with one
// leading and one trailing blank; nothing for a game mode outside 0 to 2.
std::optional<std::string> converterOptions(GameMode gamemode, std::string_view format);

// The script is written into the converter's folder.
std::string scriptPathIn(std::string_view q3mapdir, char separator);

// The file the script reports each map's progress in, beside the script.
std::string statusPathIn(std::string_view q3mapdir, char separator);

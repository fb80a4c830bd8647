#pragma once

#include <string>
#include <vector>

#include "archives/ArchiveMap.h"

struct UnreadableArchive {
    std::string archivePath;
    std::string problem;  // names the archive and what is wrong with it
};

// A map of the folder whose file name is not UTF-8 text (Linux names are
// bytes). The script is text, so the map cannot be decompiled by that name;
// it is listed so that the person learns to rename it.
struct UnreadableMapName {
    std::string shownName;  // the bytes that are no text shown as U+FFFD
    std::string problem;    // names the file and says what to do
};

struct FolderArchiveMaps {
    std::vector<ArchiveMap> maps;                    // by archive, then by map, as a person reads
    std::vector<UnreadableArchive> problems;         // in the same order as the maps' archives
    std::vector<UnreadableMapName> unreadableNames;  // as a person reads
};

// The maps inside the .pk3 archives of a folder and, when the folder is named
// maps, of the folder above it, where a game keeps its archives. Only the
// archives' tables of contents are read. An archive that cannot be read is
// left out and told in `problems`; the others are still listed. The same
// pass over the folder finds its own maps whose names are not text. A missing
// folder lists nothing.
FolderArchiveMaps listFolderArchiveMaps(const std::string& folder, char separator);
// The same for a folder whose files were already read, by a file list that
// shows its maps: fileNames are the names of its files (only .pk3 archives
// and maps whose names are not text count), so that a folder of many files
// is read once. The folder above it is still read here.
FolderArchiveMaps listFolderArchiveMaps(const std::string& folder,
                                        std::vector<std::string> fileNames, char separator);

// The paths of the archives listFolderArchiveMaps reads, in the order it reads them.
std::vector<std::string> folderArchivePaths(const std::string& folder, char separator);

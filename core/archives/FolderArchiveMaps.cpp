#include "archives/FolderArchiveMaps.h"

#include <algorithm>
#include <filesystem>

#include "archives/ArchiveMapNames.h"
#include "archives/Pk3Archive.h"
#include "text/NaturalOrder.h"
#include "text/Utf8Path.h"
#include "text/Utf8Text.h"

namespace {

namespace fs = std::filesystem;

// Files whose names start with it are hidden; the list leaves them out.
constexpr char kHiddenMark = '.';

std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

struct FolderNames {
    std::vector<std::string> archives;
    std::vector<std::string> unreadableMaps;  // maps whose names are not text, as they are
};

bool isRegularFile(const fs::directory_entry& entry) {
    std::error_code typeError;
    return entry.is_regular_file(typeError);
}

bool isUnreadableMapName(const std::string& name) {
    return isMapFileName(name) && name.front() != kHiddenMark && !isUtf8Text(name);
}

// Where one of a folder's file names belongs: an archive, a map whose name
// is not text, or neither.
void addName(FolderNames& names, std::string name) {
    if (isArchiveFileName(name))
        names.archives.push_back(std::move(name));
    else if (isUnreadableMapName(name))
        names.unreadableMaps.push_back(std::move(name));
}

// The archive names of one folder, and the maps whose names are not text; a
// folder that cannot be read gives none.
FolderNames namesIn(const std::string& folder) {
    FolderNames names;
    std::error_code error;
    fs::directory_iterator entries(pathFromUtf8(folder), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string name = utf8Of(entries->path().filename());
        if ((isArchiveFileName(name) || isUnreadableMapName(name)) && isRegularFile(*entries))
            addName(names, std::move(name));
    }
    return names;
}

UnreadableMapName unreadableMapName(const std::string& name) {
    std::string shown = withUnreadableBytesReplaced(name);
    std::string problem = "The file name \"" + shown +
                          "\" is not valid text (UTF-8), so the map cannot be decompiled under "
                          "that name. Rename the file, for example in your file manager, then "
                          "press Refresh.";
    return {std::move(shown), std::move(problem)};
}

void addArchive(const std::string& folder, const std::string& archiveName, char separator,
                FolderArchiveMaps& listed) {
    const std::string archivePath = archivePathIn(folder, archiveName, separator);
    ArchiveMapEntries entries = listArchiveMaps(archivePath);
    if (entries.problem) {
        listed.problems.push_back({archivePath, std::move(*entries.problem)});
        return;
    }
    sortNaturally(entries.entryNames);
    for (std::string& entryName : entries.entryNames) {
        std::string caption = archiveMapCaption(entryName, archiveName);
        listed.maps.push_back({archivePath, std::move(entryName), std::move(caption)});
    }
}

struct FoundArchive {
    std::string folder;
    std::string name;
};

// The listed folder's own archives and those of the folder above it, when
// there is one, in the order the list shows them.
std::vector<FoundArchive> orderedArchives(const std::string& folder,
                                          std::vector<std::string> ownArchives, char separator) {
    std::vector<FoundArchive> archives;
    for (std::string& name : ownArchives) archives.push_back({folder, std::move(name)});
    if (std::optional<std::string> parent = parentArchiveFolder(folder, separator))
        for (std::string& name : namesIn(*parent).archives)
            archives.push_back({*parent, std::move(name)});
    // By name alone, so the archives of both folders read as one list; the
    // listed folder's own come first among equal names.
    std::stable_sort(
        archives.begin(), archives.end(),
        [](const FoundArchive& a, const FoundArchive& b) { return naturalLess(a.name, b.name); });
    return archives;
}

// The listed folder's own names already read; the folder above it, when
// there is one, read here.
FolderArchiveMaps listFolderNames(const std::string& folder, FolderNames own, char separator) {
    FolderArchiveMaps listed;
    for (const std::string& name : own.unreadableMaps)
        listed.unreadableNames.push_back(unreadableMapName(name));
    std::sort(listed.unreadableNames.begin(), listed.unreadableNames.end(),
              [](const UnreadableMapName& a, const UnreadableMapName& b) {
                  return naturalLess(a.shownName, b.shownName);
              });
    for (const FoundArchive& archive : orderedArchives(folder, std::move(own.archives), separator))
        addArchive(archive.folder, archive.name, separator, listed);
    return listed;
}

}  // namespace

FolderArchiveMaps listFolderArchiveMaps(const std::string& folder, char separator) {
    if (folder.empty()) return {};
    return listFolderNames(folder, namesIn(folder), separator);
}

FolderArchiveMaps listFolderArchiveMaps(const std::string& folder,
                                        std::vector<std::string> fileNames, char separator) {
    if (folder.empty()) return {};
    FolderNames own;
    for (std::string& name : fileNames) addName(own, std::move(name));
    return listFolderNames(folder, std::move(own), separator);
}

std::vector<std::string> folderArchivePaths(const std::string& folder, char separator) {
    std::vector<std::string> paths;
    if (folder.empty()) return paths;
    for (const FoundArchive& archive : orderedArchives(folder, namesIn(folder).archives, separator))
        paths.push_back(archivePathIn(archive.folder, archive.name, separator));
    return paths;
}

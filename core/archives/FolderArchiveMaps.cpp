#include "archives/FolderArchiveMaps.h"

#include <algorithm>
#include <filesystem>

#include "archives/ArchiveMapNames.h"
#include "archives/Pk3Archive.h"
#include "text/NaturalOrder.h"
#include "text/Utf8Path.h"

namespace {

namespace fs = std::filesystem;

std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The archive names of one folder; a folder that cannot be read gives none.
std::vector<std::string> archiveNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(pathFromUtf8(folder), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string name = utf8Of(entries->path().filename());
        if (!isArchiveFileName(name)) continue;
        std::error_code typeError;
        if (!entries->is_regular_file(typeError)) continue;
        names.push_back(std::move(name));
    }
    return names;
}

void addArchive(const std::string& archivePath, const std::string& archiveName,
                FolderArchiveMaps& listed) {
    ArchiveMapEntries entries = listArchiveMaps(archivePath);
    if (entries.problem) {
        listed.problems.push_back({archivePath, std::move(*entries.problem)});
        return;
    }
    std::sort(entries.entryNames.begin(), entries.entryNames.end(), naturalLess);
    for (std::string& entryName : entries.entryNames) {
        std::string caption = archiveMapCaption(entryName, archiveName);
        listed.maps.push_back({archivePath, std::move(entryName), std::move(caption)});
    }
}

struct FolderArchive {
    std::string path;
    std::string name;
};

std::vector<FolderArchive> folderArchives(const std::string& folder, char separator) {
    std::vector<FolderArchive> paths;
    if (folder.empty()) return paths;
    std::vector<std::string> folders{folder};
    if (std::optional<std::string> parent = parentArchiveFolder(folder, separator))
        folders.push_back(std::move(*parent));

    struct FoundArchive {
        const std::string* folder;
        std::string name;
    };
    std::vector<FoundArchive> archives;
    for (const std::string& each : folders)
        for (std::string& name : archiveNamesIn(each)) archives.push_back({&each, std::move(name)});
    // By name alone, so the archives of both folders read as one list; the
    // listed folder's own come first among equal names.
    std::stable_sort(
        archives.begin(), archives.end(),
        [](const FoundArchive& a, const FoundArchive& b) { return naturalLess(a.name, b.name); });
    for (const FoundArchive& archive : archives)
        paths.push_back({archivePathIn(*archive.folder, archive.name, separator), archive.name});
    return paths;
}

}  // namespace

std::vector<std::string> folderArchivePaths(const std::string& folder, char separator) {
    std::vector<std::string> paths;
    for (FolderArchive& archive : folderArchives(folder, separator))
        paths.push_back(std::move(archive.path));
    return paths;
}

FolderArchiveMaps listFolderArchiveMaps(const std::string& folder, char separator) {
    FolderArchiveMaps listed;
    for (const FolderArchive& archive : folderArchives(folder, separator))
        addArchive(archive.path, archive.name, listed);
    return listed;
}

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

}  // namespace

FolderArchiveMaps listFolderArchiveMaps(const std::string& folder, char separator) {
    return listFolderArchiveMaps(folder, archiveNamesIn(folder), separator);
}

FolderArchiveMaps listFolderArchiveMaps(const std::string& folder,
                                        std::vector<std::string> archiveNames, char separator) {
    FolderArchiveMaps listed;
    if (folder.empty()) return listed;
    struct FoundArchive {
        std::string folder;
        std::string name;
    };
    std::vector<FoundArchive> archives;
    for (std::string& name : archiveNames)
        if (isArchiveFileName(name)) archives.push_back({folder, std::move(name)});
    if (std::optional<std::string> parent = parentArchiveFolder(folder, separator))
        for (std::string& name : archiveNamesIn(*parent))
            archives.push_back({*parent, std::move(name)});
    // By name alone, so the archives of both folders read as one list; the
    // listed folder's own come first among equal names.
    std::stable_sort(
        archives.begin(), archives.end(),
        [](const FoundArchive& a, const FoundArchive& b) { return naturalLess(a.name, b.name); });
    for (const FoundArchive& archive : archives)
        addArchive(archive.folder, archive.name, separator, listed);
    return listed;
}

/*
 * Finds a map's level picture by offering candidate files to a caller's accept function until one
 * is taken. The map's own archive is tried first, then the listed folder's other archives, then
 * any folder named levelshots in any case beside the maps folder. Candidate names come from
 * levelShotNames as lowercase "levelshots/<map>.<ext>", and folder entries are lowercased to match
 * them. The place the accepted picture came from is returned.
 */
#include "preview/LevelShotSearch.h"

#include <filesystem>

#include "archives/ArchiveEntryBytes.h"
#include "archives/FolderArchiveMaps.h"
#include "maps/WholeFile.h"
#include "text/CaseBlind.h"
#include "text/Utf8Path.h"

namespace {

namespace fs = std::filesystem;

// Level pictures are a few hundred kilobytes; anything past this is not one.
constexpr std::uint64_t kLargestLevelShot = std::uint64_t{64} << 20;
// Their order is the order tried.
constexpr const char* kLevelShotExtensions[] = {".jpg", ".tga", ".png"};

// Copies the UTF-8 bytes as they are, whatever the system's own path encoding.
std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

using Accept = std::function<bool(const std::string&)>;

bool fromArchive(const std::string& archivePath, const std::vector<std::string>& names,
                 const Accept& accept) {
    const ArchiveEntryBytes entry = readArchiveEntryNamed(archivePath, names, kLargestLevelShot);
    // A missing entry, a failed or refused read, and a rejected picture all give false.
    return entry.found && entry.failure.empty() && accept(entry.bytes);
}

// The folder a loose map lies in, or the listed folder for one in an archive.
fs::path mapsFolderOf(const PreviewSource& source) {
    // A loose map's own folder; an archive's map uses the listed folder.
    if (!source.bspPath.empty()) return pathFromUtf8(source.bspPath).parent_path();
    return pathFromUtf8(source.listedFolder);
}

// The levelshots folder beside the maps folder, its files matched case-blind.
std::optional<std::string> fromFolder(const PreviewSource& source,
                                      const std::vector<std::string>& names, const Accept& accept) {
    fs::path mapsFolder = mapsFolderOf(source);
    // "/q3/baseq3/maps/" has an empty file name, so its parent would be the maps folder itself;
    // stepping up first makes the next parent "/q3/baseq3".
    if (!mapsFolder.has_filename()) mapsFolder = mapsFolder.parent_path();  // a trailing separator
    std::error_code error;
    // A listing error ends the search quietly, and every folder whose name lowers to "levelshots"
    // is searched.
    for (fs::directory_iterator folders(mapsFolder.parent_path(), error);
         !error && folders != fs::directory_iterator(); folders.increment(error)) {
        if (asciiLowered(utf8Of(folders->path().filename())) != "levelshots") continue;
        std::vector<fs::path> files;
        std::error_code listError;
        for (fs::directory_iterator each(folders->path(), listError);
             !listError && each != fs::directory_iterator(); each.increment(listError))
            files.push_back(each->path());
        // Names are the outer loop, so a .jpg is tried before any .tga or .png.
        for (const std::string& name : names)
            for (const fs::path& file : files)
                if ("levelshots/" + asciiLowered(utf8Of(file.filename())) == name) {
                    std::error_code sizeError;
                    // A file too large or of unknown size is skipped unread.
                    if (fs::file_size(file, sizeError) > kLargestLevelShot || sizeError) continue;
                    const WholeFile read = readWholeFile(utf8Of(file));
                    if (read.failure.empty() && accept(read.bytes)) return utf8Of(file);
                }
    }
    return std::nullopt;
}

}  // namespace

// "OA_DM4" gives "levelshots/oa_dm4.jpg", then .tga, then .png.
std::vector<std::string> levelShotNames(const std::string& mapName) {
    std::vector<std::string> names;
    for (const char* extension : kLevelShotExtensions)
        names.push_back("levelshots/" + asciiLowered(mapName) + extension);
    return names;
}

std::string previewMapName(const PreviewSource& source) {
    const std::string& path = source.bspPath.empty() ? source.entryName : source.bspPath;
    // Splits on '/' and on the source's separator, so an entry name and a system path both work:
    // "maps/oa_dm4.bsp" gives "oa_dm4".
    const std::size_t slash = path.find_last_of(std::string("/") + source.separator);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only a .bsp ending is taken off, in any case.
    if (endsWithIgnoringCase(name, ".bsp")) name.resize(name.size() - 4);
    return name;
}

std::optional<std::string> findLevelShot(const PreviewSource& source, const Accept& accept) {
    const std::vector<std::string> names = levelShotNames(previewMapName(source));
    if (!source.archivePath.empty() && fromArchive(source.archivePath, names, accept))
        return source.archivePath;
    for (const std::string& archive : folderArchivePaths(source.listedFolder, source.separator))
        if (archive != source.archivePath && fromArchive(archive, names, accept)) return archive;
    return fromFolder(source, names, accept);
}

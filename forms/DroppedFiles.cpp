/*
 * Checks each dropped path in turn and stops at the first that is not a regular file or has
 * neither a .bsp nor a .pk3 name. Then it returns no paths and that one refusal; otherwise every
 * path is kept in the order dropped.
 */
#include "DroppedFiles.h"

#include <filesystem>

#include "archives/ArchiveMapNames.h"
#include "settings/PathRules.h"
#include "text/Utf8Path.h"

namespace {

bool isMapFileName(const std::string& name) {
    constexpr std::string_view kMapExtension = ".bsp";
    // A name of just ".bsp" is refused, since it must be longer than the extension.
    if (name.size() <= kMapExtension.size()) return false;
    const std::string_view ending = std::string_view(name).substr(name.size() - 4);
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const char c = ending[i];
        // Only ASCII letters are folded, so "Map.BSP" matches but nothing beyond ASCII is changed.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kMapExtension[i])
            return false;
    }
    return true;
}

}  // namespace

DroppedFiles sortDroppedFiles(const std::vector<std::string>& paths, char separator) {
    constexpr const char* kWhatToDrop = "drop .bsp maps or .pk3 archives on the window.";
    DroppedFiles dropped;
    for (const std::string& path : paths) {
        const std::string name = fileNameOf(path, separator);
        std::error_code error;
        if (!std::filesystem::is_regular_file(pathFromUtf8(path), error)) {
            // When fileNameOf yields no name the whole path is named instead; a folder is refused
            // here too.
            return {{}, (name.empty() ? path : name) + " is not a file: " + kWhatToDrop};
        }
        if (!isMapFileName(name) && !isArchiveFileName(name)) {
            return {{}, name + " is neither a .bsp map nor a .pk3 archive: " + kWhatToDrop};
        }
        dropped.paths.push_back(path);
    }
    return dropped;
}

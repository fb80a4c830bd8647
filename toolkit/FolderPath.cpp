#include "FolderPath.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string nativeText(fs::path path) {
    return path.make_preferred().string();
}

}  // namespace

std::string cleanFolderPath(std::string_view folder) {
    if (folder.empty()) return {};
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(folder), error);
    if (error) absolute = fs::path(folder);
    fs::path cleaned = absolute.lexically_normal();
    // "/maps/" normalises to "/maps/" with an empty last name: the separator
    // goes, except at a root.
    if (!cleaned.has_filename() && cleaned.has_relative_path()) cleaned = cleaned.parent_path();
    return nativeText(cleaned);
}

bool folderExists(std::string_view folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(fs::path(folder), error);
}

std::string workingFolder() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? std::string() : cleanFolderPath(current.string());
}

#include "FolderPath.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The program's text is UTF-8; std::filesystem would read a std::string in
// the ANSI code page on Windows and lose every name outside it.
fs::path pathFromText(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string nativeText(fs::path path) {
    const std::u8string text = path.make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::string cleanFolderPath(std::string_view folder) {
    if (folder.empty()) return {};
    std::error_code error;
    fs::path absolute = fs::absolute(pathFromText(folder), error);
    if (error) absolute = pathFromText(folder);
    fs::path cleaned = absolute.lexically_normal();
    // "/maps/" normalises to "/maps/" with an empty last name: the separator
    // goes, except at a root.
    if (!cleaned.has_filename() && cleaned.has_relative_path()) cleaned = cleaned.parent_path();
    return nativeText(cleaned);
}

bool folderExists(std::string_view folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(pathFromText(folder), error);
}

std::string workingFolder() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? std::string() : cleanFolderPath(nativeText(current));
}

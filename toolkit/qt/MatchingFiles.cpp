#include "MatchingFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

// A map folder can hold a hundred thousand files of which a few are maps:
// everything done per entry, before an entry is known to match, is kept to
// the least, and only matching names become strings.

namespace {

// Most file systems tell an entry's type with its name; a link, or an entry
// whose type is not told, is looked at.
bool isFile(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_REG) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat info {};
    return fstatat(dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

std::vector<std::string> matchingFileNames(const std::string& folder, const FilePattern& pattern,
                                           bool executablesOnly) {
    std::vector<std::string> noted;
    return matchingFileNames(folder, pattern, executablesOnly, FilePattern(""), noted);
}

std::vector<std::string> matchingFileNames(const std::string& folder, const FilePattern& pattern,
                                           bool executablesOnly, const FilePattern& notedPattern,
                                           std::vector<std::string>& noted) {
    std::vector<std::string> names;
    noted.clear();
    if (folder.empty()) return names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (notedPattern.matches(name) && isFile(dir, *entry)) noted.emplace_back(name);
        if (name.front() == '.' || !pattern.matches(name) || !isFile(dir, *entry)) continue;
        if (!isUtf8(name)) continue;
        if (executablesOnly && faccessat(dirfd(dir), entry->d_name, X_OK, 0) != 0) continue;
        names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

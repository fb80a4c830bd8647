#include "MatchingFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "text/Utf8Text.h"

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
        // A name that is not UTF-8 is noted by the archives' reading of the
        // folder, which shows it with a word to rename it.
        if (!isUtf8Text(name)) continue;
        if (executablesOnly && faccessat(dirfd(dir), entry->d_name, X_OK, 0) != 0) continue;
        names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

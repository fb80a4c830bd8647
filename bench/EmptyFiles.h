#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// count empty files named stem0.ext, stem1.ext, ... in folder: a large folder
// in seconds, where a stream per file would take minutes.
inline void addEmptyFiles(const std::filesystem::path& folder, const std::string& stem, int count,
                          const std::string& ext) {
    const std::string prefix = (folder / stem).string();
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i) + ext;
        ::close(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    }
}

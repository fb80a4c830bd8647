#pragma once

#include <filesystem>
#include <string>

// Paths are UTF-8 throughout the program; on Windows this keeps names outside
// the ANSI code page intact when a file is opened.
inline std::filesystem::path pathFromUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

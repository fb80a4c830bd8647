#include "ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

std::string systemReason() {
    return errno != 0 ? std::strerror(errno) : "the file could not be written";
}

// Paths are UTF-8 throughout; on Windows this keeps names outside the ANSI
// code page intact.
std::filesystem::path fromUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

std::optional<std::string> writeScriptFile(const std::string& path, std::string_view bytes) {
    errno = 0;
    std::ofstream file(fromUtf8(path), std::ios::binary | std::ios::trunc);
    if (!file) return systemReason();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) return systemReason();
    return std::nullopt;
}

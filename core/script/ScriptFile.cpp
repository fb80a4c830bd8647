/*
 * Writes the bytes in binary mode, which keeps a script's CR LF endings unchanged, truncating any
 * earlier file, and returns strerror's text when opening or closing fails.
 */
#include "script/ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "text/Utf8Path.h"

namespace {

std::string systemReason() {
    return errno != 0 ? std::strerror(errno) : "the file could not be written";
}

}  // namespace

std::optional<std::string> writeScriptFile(const std::string& path, std::string_view bytes) {
    // errno is cleared first so that a failure that sets no errno gives the fixed fallback text
    // instead of a stale reason.
    errno = 0;
    std::ofstream file(pathFromUtf8(path), std::ios::binary | std::ios::trunc);
    if (!file) return systemReason();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) return systemReason();
    return std::nullopt;
}

#include "maps/WholeFile.h"

#include <filesystem>
#include <fstream>

#include "text/Utf8Path.h"

WholeFile readWholeFile(const std::string& path) {
    WholeFile file;
    std::error_code error;
    // A folder or a missing file fails here, with the system's own reason.
    const std::uintmax_t size = std::filesystem::file_size(pathFromUtf8(path), error);
    if (error) {
        file.failure = error.message();
        return file;
    }
    std::ifstream stream(pathFromUtf8(path), std::ios::binary);
    if (!stream) {
        file.failure = "the file could not be opened";
        return file;
    }
    file.bytes.resize(static_cast<std::size_t>(size));
    stream.read(file.bytes.data(), static_cast<std::streamsize>(size));
    file.bytes.resize(static_cast<std::size_t>(stream.gcount()));
    // A file that grew meanwhile is read as far as its size said; one that shrank, as far as it
    // goes.
    if (stream.bad()) file.failure = "the file could not be read to its end";
    return file;
}

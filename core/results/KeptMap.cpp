/*
 * Keeps a spare copy of a .map beside it before a run, and later either swaps it back in, moving
 * the run's result to NAME.damaged.map, or deletes it. Every filesystem call here takes an
 * error_code, so a failure comes back as an empty path or false rather than an exception.
 */
#include "results/KeptMap.h"

#include <filesystem>

#include "text/Utf8Path.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeptSuffix = ".before-decompile";
constexpr const char* kWritingSuffix = ".before-decompile.part";
constexpr const char* kMapExtension = ".map";
constexpr const char* kDamagedExtension = ".damaged.map";

}  // namespace

std::string keepMapAside(const std::string& mapPath) {
    const fs::path map = pathFromUtf8(mapPath);
    std::error_code error;
    // A missing path, a folder or an entry that cannot be examined all give an empty result, which
    // callers treat as nothing kept.
    if (!fs::is_regular_file(map, error)) return {};
    const fs::path writing = pathFromUtf8(mapPath + kWritingSuffix);
    const std::string kept = mapPath + kKeptSuffix;
    // Written under another name first: a full disk leaves no copy that looks whole.
    if (fs::copy_file(map, writing, fs::copy_options::overwrite_existing, error)) {
        // Only a copy that finished is renamed to the kept name; if either step fails, the partial
        // file is removed below.
        fs::rename(writing, pathFromUtf8(kept), error);
        if (!error) return kept;
    }
    std::error_code ignored;
    fs::remove(writing, ignored);
    return {};
}

std::string damagedMapPath(const std::string& mapPath) {
    const std::string extension = kMapExtension;
    if (mapPath.size() >= extension.size() &&
        mapPath.compare(mapPath.size() - extension.size(), extension.size(), extension) == 0)
        return mapPath.substr(0, mapPath.size() - extension.size()) + kDamagedExtension;
    return mapPath + kDamagedExtension;
}

bool putKeptMapBack(const std::string& mapPath, const std::string& keptCopy) {
    std::error_code error;
    // The result is moved away first; if the kept copy then cannot move in, the result is moved
    // back so mapPath is not left empty.
    fs::rename(pathFromUtf8(mapPath), pathFromUtf8(damagedMapPath(mapPath)), error);
    if (error) return false;
    fs::rename(pathFromUtf8(keptCopy), pathFromUtf8(mapPath), error);
    if (!error) return true;
    std::error_code ignored;
    fs::rename(pathFromUtf8(damagedMapPath(mapPath)), pathFromUtf8(mapPath), ignored);
    return false;
}

void dropKeptMap(const std::string& keptCopy) {
    if (keptCopy.empty()) return;
    std::error_code ignored;
    fs::remove(pathFromUtf8(keptCopy), ignored);
}

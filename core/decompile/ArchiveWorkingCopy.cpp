/*
 * Extracts a map held in an archive to its working-copy path and removes that file again when the
 * object is destroyed, unless handOver clears path_ first. When something already lies at the
 * working path, the map is extracted to a free name beside it and compared byte for byte, and that
 * staged file is always deleted. Only an identical leftover is accepted. path_ then stays empty,
 * so the leftover is kept as found.
 */
#include "decompile/ArchiveWorkingCopy.h"

#include <filesystem>

#include "archives/Pk3Archive.h"
#include "decompile/DecompileChecks.h"
#include "text/Utf8Path.h"

namespace {

void removeFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(pathFromUtf8(path), ignored);
}

bool somethingAt(const std::string& path) {
    std::error_code ignored;
    // symlink_status makes a dangling link count as taken. On an error the status has no type, so
    // the name counts as free.
    return std::filesystem::exists(std::filesystem::symlink_status(pathFromUtf8(path), ignored));
}

// A name beside `path` that nothing uses yet.
std::string freeNameBeside(const std::string& path) {
    std::string candidate = path + ".extracted";
    // For "x.bsp" this tries "x.bsp.extracted", then "x.bsp.extracted2", "x.bsp.extracted3" and so
    // on, until a name is free.
    for (int number = 2; somethingAt(candidate); ++number)
        candidate = path + ".extracted" + std::to_string(number);
    return candidate;
}

}  // namespace

ExtractedWorkingCopy::~ExtractedWorkingCopy() {
    if (!path_.empty()) removeFile(path_);
}

std::optional<std::string> ExtractedWorkingCopy::extract(const ProgramState& state) {
    const std::string& workPath = state.workPath;
    if (!somethingAt(workPath)) {
        if (auto failure =
                extractArchiveEntry(state.bspPath, state.archiveEntry, workPath, &stamp_))
            return failure;
        path_ = workPath;
        return std::nullopt;
    }
    const std::string staged = freeNameBeside(workPath);
    if (auto failure = extractArchiveEntry(state.bspPath, state.archiveEntry, staged, &stamp_)) {
        removeFile(staged);
        return failure;
    }
    const WorkingCopyPlace place = workingCopyPlace(staged, workPath);
    removeFile(staged);
    if (place != WorkingCopyPlace::SameContent) return otherFileInTheWayMessage(workPath);
    return std::nullopt;
}

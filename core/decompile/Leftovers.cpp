/*
 * Lists the files a map's conversion script will create, checking what exists before the script
 * runs, and later deletes those files for each map of a run. File system errors are swallowed in
 * both steps.
 */
#include "decompile/Leftovers.h"

#include <filesystem>

#include "settings/PathRules.h"
#include "text/Utf8Path.h"

namespace {

bool isThere(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(pathFromUtf8(path), error);
}

}  // namespace

std::vector<std::string> filesTheScriptMakes(const ScriptPaths& paths) {
    std::vector<std::string> made;
    if (paths.workingCopyExtracted || (!paths.mapIsWorkingCopy && !isThere(paths.workPath)))
        made.push_back(paths.workPath);
    if (const std::string ase = asePathOf(paths.workPath); !isThere(ase)) made.push_back(ase);
    return made;
}

void removeLeftovers(const std::vector<RunMap>& maps) {
    for (const RunMap& map : maps) {
        for (const std::string& file : map.madeFiles) {
            std::error_code ignored;
            // Each failure is ignored, so one file that cannot be removed does not stop the rest
            // from going.
            std::filesystem::remove(pathFromUtf8(file), ignored);
        }
    }
}

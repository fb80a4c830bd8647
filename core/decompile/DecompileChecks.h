#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "script/ScriptEncoder.h"
#include "settings/ProgramState.h"

// The checks a decompile passes before anything is written. Each gives the
// message for the "Error" box when it fails.

// A relative path would be read from one folder by the program and, after the
// script's "cd\", from another by the script. Names the setting to correct.
std::optional<std::string> relativePathProblem(const ProgramState& state, char separator);

// Whether `path` is absolute on the system whose separator is `separator`.
bool isAbsolutePath(const std::string& path, char separator);

// What lies where the working copy goes.
enum class WorkingCopyPlace {
    Free,         // nothing: the script copies the map there
    SameFile,     // the selected map itself: it is converted where it lies
    SameContent,  // a copy left by an earlier run: replacing it loses nothing
    OtherFile,    // something else, which the copy would destroy
};

// Compares as the file system does: a link, or another spelling of the name
// on a system that ignores case, is the same file.
WorkingCopyPlace workingCopyPlace(const std::string& bspPath, const std::string& workPath);

std::string otherFileInTheWayMessage(const std::string& workPath);

// The first of the paths that would not reach the command interpreter
// unchanged (a double quote or control character, or a character its code
// page lacks), told as the "Error" box says it; nothing when all of them would.
std::optional<std::string> scriptPathProblem(std::initializer_list<const std::string*> paths,
                                             const ScriptEncoder& encoder);

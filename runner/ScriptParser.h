#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ScriptCommand.h"

// Reads a whole script into commands without touching the disk, so that what
// runs is fixed before the first line starts. Lines end in CR LF or LF alone;
// empty lines are skipped.
std::vector<ScriptCommand> parseScript(std::string_view scriptText);

// Splits one line into words as the command interpreter does for a program's
// arguments: blanks separate, double quotes group and are removed, and "%%"
// reads as "%" because the script writer doubles every "%" of a path.
std::vector<std::string> splitWords(std::string_view line);

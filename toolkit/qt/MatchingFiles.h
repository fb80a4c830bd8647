#pragma once

#include <string>
#include <vector>

#include "FilePattern.h"

// The names of the files in folder that match the pattern, in no particular
// order. Files are regular files and links to them; hidden files (a name
// starting with a dot) are left out, and with executablesOnly so are files
// this user may not run, and names that are not UTF-8 text (they could not be
// opened by the name the list would show). An empty, missing or unreadable
// folder has none.
std::vector<std::string> matchingFileNames(const std::string& folder, const FilePattern& pattern,
                                           bool executablesOnly);
// The same, also gathering into noted, in the one reading, the names of the
// files that match notedPattern: hidden ones too, and whatever their names'
// encoding.
std::vector<std::string> matchingFileNames(const std::string& folder, const FilePattern& pattern,
                                           bool executablesOnly, const FilePattern& notedPattern,
                                           std::vector<std::string>& noted);

#pragma once

#include <string>
#include <string_view>

// A folder as the folder tree and the file list report it: absolute (a
// relative one taken from the working folder), "." and ".." resolved by the
// text alone, in the system's own form ("\" on Windows), without a trailing
// separator except at a root ("/", "C:\"). An empty text stays empty.
std::string cleanFolderPath(std::string_view folder);

// Whether the text names an existing folder (a link to one counts).
bool folderExists(std::string_view folder);

// The process's current working folder, cleaned as above.
std::string workingFolder();

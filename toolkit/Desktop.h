#pragma once

#include <string>

// Opens the folder in the desktop's file manager without waiting for it.
// False when the folder does not exist or the desktop could not open it.
bool openFolderInFileManager(const std::string& folder);

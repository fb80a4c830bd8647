#include "Desktop.h"

#include "Win32Toolkit.h"

bool openFolderInFileManager(const std::string& folder) {
    const std::wstring path = win32::wide(folder);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Only a folder: anything else would be run or opened by its program.
    if (path.empty() || attributes == INVALID_FILE_ATTRIBUTES ||
        !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"explore", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

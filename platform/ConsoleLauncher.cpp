#include "ConsoleLauncher.h"

#include <windows.h>

#include "WindowsText.h"

std::optional<std::string> ConsoleLauncher::launch(const std::string& scriptPath) {
    const std::optional<std::wstring> script = wideFromUtf8(scriptPath);
    if (!script) return "The script path " + scriptPath + " is not valid text.";

    // cmd.exe from the system folder, never one that happens to lie in the
    // current folder.
    wchar_t systemFolder[MAX_PATH];
    const UINT folderLength = GetSystemDirectoryW(systemFolder, MAX_PATH);
    if (folderLength == 0 || folderLength >= MAX_PATH) {
        return "The Windows system folder was not found: " + lastErrorText();
    }
    const std::wstring interpreter = std::wstring(systemFolder, folderLength) + L"\\cmd.exe";
    // cmd /c drops the first and the last quote of what follows when there are
    // more than two, so the doubled outer quotes leave the path quoted once
    // however many blanks it holds.
    std::wstring commandLine = L"cmd.exe /c \"\"" + *script + L"\"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process)) {
        return "The script " + scriptPath + " could not be started: " + lastErrorText();
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return std::nullopt;
}

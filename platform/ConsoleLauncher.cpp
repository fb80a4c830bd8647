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
    // cmd /c expands %NAME% on its command line, where no quoting helps, so
    // the folder (which may hold a "%") goes in as the working folder and
    // only the script's own name is on the line. cmd /c drops the first and
    // the last quote when there are more than two: the doubled quotes leave
    // the name quoted once.
    const std::size_t split = script->find_last_of(L"\\/");
    const std::wstring folder = split == std::wstring::npos ? L"." : script->substr(0, split + 1);
    const std::wstring name = split == std::wstring::npos ? *script : script->substr(split + 1);
    std::wstring commandLine = L"cmd.exe /c \"\"" + name + L"\"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE, nullptr, folder.c_str(), &startup, &process)) {
        return "The script " + scriptPath + " could not be started: " + lastErrorText();
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return std::nullopt;
}

#include "ConsoleLauncher.h"

#include <windows.h>

#include <chrono>
#include <thread>

#include "WindowsText.h"
#include "settings/PathRules.h"

namespace {

// The script, open for reading, shared for reading only, and inheritable.
HANDLE openScriptAgainstWriters(const std::wstring& script) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(script.c_str(), GENERIC_READ, FILE_SHARE_READ, &inheritable, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// True while some process holds the script open against writers.
bool isHeldAgainstWriters(const std::wstring& script) {
    const HANDLE probe = CreateFileW(script.c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(probe);
    return false;
}

// cmd.exe's end can be signalled a moment before the last inherited copy of
// the script's handle goes (seen under Wine, some tens of milliseconds): the
// end is reported once the folder is free, or after a short bound, so that a
// decompile queued behind this one is not refused as still running.
constexpr auto kMostHandleLinger = std::chrono::seconds(2);
constexpr auto kLingerTick = std::chrono::milliseconds(10);

void waitForEnd(HANDLE process, const ScriptLauncher::EndedHandler& ended,
                const std::string& scriptPath, const std::wstring& script) {
    std::thread([process, ended, scriptPath, script] {
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
        const auto giveUp = std::chrono::steady_clock::now() + kMostHandleLinger;
        while (isHeldAgainstWriters(script) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(kLingerTick);
        if (ended) ended(ScriptEnded{scriptPath, true});
    }).detach();
}

}  // namespace

bool ConsoleLauncher::runningIn(const std::string& converterFolder) {
    const std::optional<std::wstring> script = wideFromUtf8(scriptPathIn(converterFolder, '\\'));
    if (!script) return false;
    return isHeldAgainstWriters(*script);
}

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

    HANDLE scriptHandle = openScriptAgainstWriters(*script);
    if (scriptHandle == INVALID_HANDLE_VALUE) {
        return "The script " + scriptPath + " could not be opened: " + lastErrorText();
    }
    // cmd.exe inherits the script's handle and nothing else of the program's.
    SIZE_T attributesSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &attributesSize);
    std::string attributesBuffer(attributesSize, '\0');
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributesBuffer.data());
    const bool listReady =
        InitializeProcThreadAttributeList(attributes, 1, 0, &attributesSize) &&
        UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &scriptHandle,
                                  sizeof scriptHandle, nullptr, nullptr);

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = SW_SHOWMAXIMIZED;
    startup.lpAttributeList = listReady ? attributes : nullptr;
    PROCESS_INFORMATION process{};
    const BOOL created = CreateProcessW(
        interpreter.c_str(), commandLine.data(), nullptr, nullptr, listReady ? TRUE : FALSE,
        CREATE_NEW_CONSOLE | (listReady ? EXTENDED_STARTUPINFO_PRESENT : 0), nullptr,
        folder.c_str(), &startup.StartupInfo, &process);
    const std::string startFailure = created ? std::string() : lastErrorText();
    if (listReady) DeleteProcThreadAttributeList(attributes);
    CloseHandle(scriptHandle);
    if (!created) return "The script " + scriptPath + " could not be started: " + startFailure;
    CloseHandle(process.hThread);
    waitForEnd(process.hProcess, endedHandler(), scriptPath, *script);
    return std::nullopt;
}

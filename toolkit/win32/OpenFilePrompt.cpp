
#include "OpenFileChooser.h"
#include "Win32Toolkit.h"

namespace {

// The chooser's own filter text: each description and wildcard ended by a
// NUL, the whole by a second one.
std::wstring commonDialogFilter(const std::string& filter) {
    std::wstring result = win32::wide(filter);
    for (wchar_t& character : result) {
        if (character == L'|') character = L'\0';
    }
    if (!result.empty()) result += L'\0';
    result += L'\0';
    return result;
}

// comdlg32 brings the shell and COM with it: loaded the first time the
// person browses, not at every start of the program.
using GetOpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

GetOpenFileNameFunction getOpenFileName() {
    static const GetOpenFileNameFunction function = [] {
        // From the system folder only, never a comdlg32.dll lying beside a map.
        wchar_t system[MAX_PATH];
        const UINT length = GetSystemDirectoryW(system, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return GetOpenFileNameFunction(nullptr);
        const std::wstring path = std::wstring(system, length) + L"\\comdlg32.dll";
        HMODULE library = LoadLibraryW(path.c_str());
        if (library == nullptr) return GetOpenFileNameFunction(nullptr);
        return reinterpret_cast<GetOpenFileNameFunction>(
            reinterpret_cast<void*>(GetProcAddress(library, "GetOpenFileNameW")));
    }();
    return function;
}

// The system's open dialog, as the chooser control has always been.
class CommonOpenDialog : public OpenFilePrompt {
  public:
    std::optional<std::string> askOpenFile(Form* owner, const OpenFileRequest& request) override {
        // Room for any path the shell can hand back.
        std::wstring file(32768, L'\0');
        const std::wstring filter = commonDialogFilter(request.filter);
        const std::wstring title = win32::wide(request.title);
        const std::wstring extension = win32::wide(request.defaultExt);
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner != nullptr ? owner->body().window : GetActiveWindow();
        dialog.lpstrFilter = filter.c_str();
        dialog.nFilterIndex = 1;
        dialog.lpstrFile = file.data();
        dialog.nMaxFile = static_cast<DWORD>(file.size());
        dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
        dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
        // The program's working folder stays where it was: the folder trees
        // start there.
        dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                       OFN_NOCHANGEDIR;
        const GetOpenFileNameFunction open = getOpenFileName();
        if (open == nullptr) {
            MessageBoxW(dialog.hwndOwner,
                        L"The Windows open dialog (comdlg32.dll) could not be loaded.",
                        title.empty() ? L"Open" : title.c_str(), MB_OK | MB_ICONERROR);
            return std::nullopt;
        }
        if (!open(&dialog)) return std::nullopt;
        return win32::utf8(file.c_str());
    }
};

}  // namespace

OpenFilePrompt& systemOpenFilePrompt() {
    static CommonOpenDialog prompt;
    return prompt;
}

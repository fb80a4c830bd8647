#include "FileList.h"

#include <algorithm>
#include <array>

#include "FilePattern.h"
#include "FolderPath.h"
#include "Win32Toolkit.h"
#include "text/NaturalOrder.h"

namespace {

// What Windows runs by double-click without asking for a program.
bool isRunnable(std::wstring_view name) {
    static constexpr std::array<std::wstring_view, 4> kRunnable = {L".exe", L".com", L".bat",
                                                                   L".cmd"};
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos) return false;
    const std::wstring_view extension = name.substr(dot);
    return std::any_of(kRunnable.begin(), kRunnable.end(), [&](std::wstring_view known) {
        return CompareStringOrdinal(extension.data(), static_cast<int>(extension.size()),
                                    known.data(), static_cast<int>(known.size()),
                                    TRUE) == CSTR_EQUAL;
    });
}

// The folder's files that match pattern, sorted; the names of those that
// match notedPattern (hidden ones too) go into noted, from the same reading.
std::vector<std::string> matchingFiles(const std::string& folder, const std::string& pattern,
                                       bool executablesOnly, const std::string& notedPattern,
                                       std::vector<std::string>& noted) {
    std::vector<std::string> names;
    noted.clear();
    if (folder.empty()) return names;
    const FilePattern wanted(pattern);
    const FilePattern alsoNoted(notedPattern);
    std::wstring search = win32::wide(folder);
    if (search.back() != L'\\') search += L'\\';
    search += L'*';
    WIN32_FIND_DATAW found{};
    HANDLE handle = FindFirstFileExW(search.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (handle == INVALID_HANDLE_VALUE) return names;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = win32::utf8(found.cFileName);
        if (alsoNoted.matches(name)) noted.push_back(name);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) continue;
        if (executablesOnly && !isRunnable(found.cFileName)) continue;
        if (wanted.matches(name)) names.push_back(std::move(name));
    } while (FindNextFileW(handle, &found));
    FindClose(handle);
    sortNaturally(names);
    return names;
}

}  // namespace

struct FileList::Body : ControlBody {
    FileList* owner = nullptr;
    std::string path;
    std::string pattern = "*.*";
    bool executablesOnly = false;
    bool multiSelect = false;
    std::string notedPattern;
    std::vector<std::string> noted;
    std::vector<std::string> files;
    std::vector<std::string> extras;

    DWORD style() const {
        return WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
               (multiSelect ? LBS_EXTENDEDSEL : 0);
    }

    void command(WORD code) override {
        if (code == LBN_SELCHANGE && owner->onClick) owner->onClick();
        if (code == LBN_DBLCLK && owner->onDoubleClick) owner->onDoubleClick();
    }

    bool enter() override {
        if (owner->selectedEntries().empty()) return false;
        if (owner->onDoubleClick) owner->onDoubleClick();
        return true;
    }

    void fill() {
        SendMessageW(window, WM_SETREDRAW, FALSE, 0);
        SendMessageW(window, LB_RESETCONTENT, 0, 0);
        for (const auto* list : {&files, &extras}) {
            for (const std::string& entry : *list) {
                SendMessageW(window, LB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(win32::wide(entry).c_str()));
            }
        }
        SendMessageW(window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window, nullptr, TRUE);
    }

    void reread() {
        files = matchingFiles(path, pattern, executablesOnly, notedPattern, noted);
        extras.clear();
        fill();
    }

    std::size_t current() const {
        const LRESULT caret = SendMessageW(window, LB_GETCARETINDEX, 0, 0);
        return caret < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(caret);
    }

    bool isSelected(std::size_t index) const {
        return SendMessageW(window, LB_GETSEL, index, 0) > 0;
    }
};

FileList::FileList(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    own().owner = this;
    own().create(form, L"LISTBOX", {}, own().style(), WS_EX_CLIENTEDGE);
}

FileList::Body& FileList::own() const {
    return static_cast<Body&>(body());
}

std::string FileList::path() const {
    return own().path;
}

void FileList::setPath(const std::string& folder) {
    own().path = cleanFolderPath(folder);
    own().reread();
}

std::string FileList::pattern() const {
    return own().pattern;
}

void FileList::setPattern(const std::string& pattern) {
    own().pattern = pattern;
    own().reread();
}

bool FileList::executablesOnly() const {
    return own().executablesOnly;
}

void FileList::setExecutablesOnly(bool executablesOnly) {
    own().executablesOnly = executablesOnly;
    own().reread();
}

std::string FileList::notedPattern() const {
    return own().notedPattern;
}

void FileList::setNotedPattern(const std::string& pattern) {
    own().notedPattern = pattern;
    own().reread();
}

std::vector<std::string> FileList::notedFileNames() const {
    return own().noted;
}

bool FileList::multiSelect() const {
    return own().multiSelect;
}

void FileList::setMultiSelect(bool multiSelect) {
    Body& body = own();
    if (body.multiSelect == multiSelect) return;
    body.multiSelect = multiSelect;
    // A list box takes its selection style only when created: a new window in
    // the old one's place, tab position and font.
    HWND old = body.window;
    RECT frame{};
    GetWindowRect(old, &frame);
    MapWindowPoints(nullptr, GetParent(old), reinterpret_cast<POINT*>(&frame), 2);
    body.window = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"LISTBOX", L"",
        WS_CHILD | body.style() | (GetWindowLongPtrW(old, GWL_STYLE) & WS_VISIBLE), frame.left,
        frame.top, frame.right - frame.left, frame.bottom - frame.top, GetParent(old),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(body.id)), win32::instance(), nullptr);
    SetWindowPos(body.window, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EnableWindow(body.window, IsWindowEnabled(old));
    DestroyWindow(old);
    body.applyFont();
    body.fill();
}

void FileList::setExtraEntries(const std::vector<std::string>& captions) {
    own().extras = captions;
    own().fill();
}

std::size_t FileList::fileCount() const {
    return own().files.size();
}

std::size_t FileList::entryCount() const {
    return own().files.size() + own().extras.size();
}

std::string FileList::entry(std::size_t index) const {
    const Body& body = own();
    if (index < body.files.size()) return body.files[index];
    index -= body.files.size();
    return index < body.extras.size() ? body.extras[index] : std::string();
}

std::string FileList::fileName() const {
    const Body& body = own();
    const std::size_t current = body.current();
    if (current >= body.files.size() || !body.isSelected(current)) return {};
    return body.files[current];
}

std::vector<std::size_t> FileList::selectedEntries() const {
    const Body& body = own();
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < entryCount(); ++i) {
        if (body.isSelected(i)) selected.push_back(i);
    }
    return selected;
}

std::vector<std::string> FileList::selectedFileNames() const {
    std::vector<std::string> names;
    for (const std::size_t index : selectedEntries()) {
        if (index < fileCount()) names.push_back(own().files[index]);
    }
    return names;
}

void FileList::select(const std::vector<std::size_t>& entries) {
    Body& body = own();
    std::vector<std::size_t> valid;
    for (const std::size_t index : entries) {
        if (index < entryCount()) valid.push_back(index);
    }
    if (!body.multiSelect) {
        const WPARAM index = valid.empty() ? static_cast<WPARAM>(-1) : valid.back();
        SendMessageW(body.window, LB_SETCURSEL, index, 0);
        return;
    }
    SendMessageW(body.window, LB_SETSEL, FALSE, -1);
    for (const std::size_t index : valid)
        SendMessageW(body.window, LB_SETSEL, TRUE, static_cast<LPARAM>(index));
    if (!valid.empty()) {
        SendMessageW(body.window, LB_SETCARETINDEX, valid.back(), FALSE);
    }
}

void FileList::clickEntry(std::size_t index) {
    if (index >= entryCount()) return;
    select({index});
    if (onClick) onClick();
}

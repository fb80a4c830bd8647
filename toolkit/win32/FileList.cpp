/*
 * Lists a folder's visible files that match a wildcard pattern in a Win32 list box, sorted in
 * natural order, followed by extra entries from the caller that are shortened in the middle to fit
 * the box's width. Any setter that changes the folder, pattern, executables filter or noted
 * pattern rereads the folder through matchingFiles and refills the box, and that drops the extras.
 * setExtraEntries only refills. Entry indexes are shared by every method: files take list-box
 * indexes 0 to fileCount()-1 and the extras follow them. A subclass procedure adds the empty-list
 * text, the tooltip for shortened entries and Ctrl+A. setMultiSelect replaces the whole window,
 * because a list box fixes its selection style when it is created.
 */
#include "FileList.h"

#include <algorithm>
#include <array>

#include "CaptionElide.h"
#include "ControlSubclass.h"
#include "FilePattern.h"
#include "FolderPath.h"
#include "Win32Toolkit.h"
#include "text/NaturalOrder.h"

namespace {

// What Windows runs by double-click without asking for a program.
bool isRunnable(std::wstring_view name) {
    // Each extension keeps its dot, because the part compared below runs from the last dot to the
    // end of the name.
    static constexpr std::array<std::wstring_view, 4> kRunnable = {L".exe", L".com", L".bat",
                                                                   L".cmd"};
    // Only the last dot counts, so "report.exe.txt" gives ".txt" and is not runnable. A name with
    // no dot never is.
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos) return false;
    const std::wstring_view extension = name.substr(dot);
    return std::any_of(kRunnable.begin(), kRunnable.end(), [&](std::wstring_view known) {
        // The final TRUE makes the ordinal comparison ignore case, so "SETUP.EXE" matches ".exe".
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
    // noted is emptied before the early returns, so a caller never keeps names from an earlier
    // reading of another folder.
    noted.clear();
    // Returning here also keeps search.back() below from running on an empty string.
    if (folder.empty()) return names;
    const FilePattern wanted(pattern);
    const FilePattern alsoNoted(notedPattern);
    // Everything is enumerated with "*" and filtered with FilePattern here, so one reading serves
    // both patterns. For example, "C:\Data" becomes "C:\Data\*", while "C:\" only gains "*".
    std::wstring search = win32::wide(folder);
    if (search.back() != L'\\') search += L'\\';
    search += L'*';
    WIN32_FIND_DATAW found{};
    HANDLE handle = FindFirstFileExW(search.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    // A missing or unreadable folder gives an empty list, and noted is already empty.
    if (handle == INVALID_HANDLE_VALUE) return names;
    do {
        // Subfolders never appear in either list.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = win32::utf8(found.cFileName);
        // This test comes before the hidden and executables filters, so a hidden file that matches
        // notedPattern is reported even though it is not shown.
        if (alsoNoted.matches(name)) noted.push_back(name);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) continue;
        if (executablesOnly && !isRunnable(found.cFileName)) continue;
        if (wanted.matches(name)) names.push_back(std::move(name));
    } while (FindNextFileW(handle, &found));
    FindClose(handle);
    // Only the shown names are sorted. noted keeps the order in which the directory enumeration
    // returned them.
    sortNaturally(names);
    return names;
}

// Room a list box leaves left and right of an entry's text.
constexpr int kEntryMarginPixels = 6;

}  // namespace

// A list box. Extra entries are written into it cut to its width; its own
// tooltip shows the one under the mouse whole. An empty list can carry a line
// of text, drawn over its background.
struct FileList::Body : ControlBody {
    // Set by the FileList constructor. command and enter use it to reach the callbacks.
    FileList* owner = nullptr;
    std::string path;
    std::string pattern = "*.*";
    bool executablesOnly = false;
    bool multiSelect = false;
    // Reread on every change of folder or filter, independent of what the box shows.
    std::string notedPattern;
    std::vector<std::string> noted;
    // These fill list-box indexes 0 to files.size()-1, in the order matchingFiles returned them.
    std::vector<std::string> files;
    // The full captions as given. entry() and the tooltip return these, never the shortened
    // copies.
    std::vector<std::string> extras;
    std::vector<std::string> shownExtras;  // as written into the list box
    std::string emptyText;
    // Created lazily on the first hover. It is destroyed here and whenever setMultiSelect replaces
    // the list window.
    HWND entryTips = nullptr;
    // -1 means no entry. hover returns early while this is unchanged, so the tool is not rebuilt
    // on every mouse move.
    int tippedEntry = -1;

    ~Body() override {
        if (entryTips != nullptr) DestroyWindow(entryTips);
    }

    // The extra entries cut to the list's width now.
    std::vector<std::string> cutExtras() const {
        RECT frame{};
        GetClientRect(window, &frame);
        // Example: a client area 200 pixels wide leaves 188 pixels for the text.
        const int width = frame.right - 2 * kEntryMarginPixels;
        // A box with no room yet, such as one not yet laid out, shows the full captions rather
        // than shortening everything to nothing.
        if (width <= 0) return extras;
        HDC dc = GetDC(window);
        // The list's own font is selected so the measured extents match what the box draws. The
        // old object is put back before the DC is released.
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
        std::vector<std::string> cut;
        for (const std::string& caption : extras) {
            // elideMiddle is given a test: the candidate is converted to UTF-16 and measured, and
            // it fits when it is no wider than width pixels.
            cut.push_back(elideMiddle(caption, [&](const std::string& candidate) {
                const std::wstring text = win32::wide(candidate);
                SIZE extent{};
                GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
                return extent.cx <= width;
            }));
        }
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        return cut;
    }

    // After a resize: rewrites the extra entries whose cut changed, keeping
    // their selection.
    void placed() override {
        const std::vector<std::string> cut = cutExtras();
        // Only indexes present in both lists are compared. shownExtras is then replaced by the new
        // cut as a whole.
        for (std::size_t i = 0; i < cut.size() && i < shownExtras.size(); ++i) {
            if (cut[i] == shownExtras[i]) continue;
            // Extras follow the files, so extra i sits at list-box index files.size()+i.
            const WPARAM index = files.size() + i;
            // The selection is read before the delete, because deleting the string loses it.
            const bool selected = isSelected(index);
            SendMessageW(window, LB_DELETESTRING, index, 0);
            SendMessageW(window, LB_INSERTSTRING, index,
                         reinterpret_cast<LPARAM>(win32::wide(cut[i]).c_str()));
            // A multi-select box takes LB_SETSEL, and a single-select box takes LB_SETCURSEL.
            if (selected && multiSelect)
                SendMessageW(window, LB_SETSEL, TRUE, static_cast<LPARAM>(index));
            if (selected && !multiSelect) SendMessageW(window, LB_SETCURSEL, index, 0);
        }
        shownExtras = cut;
        // The background is erased too, so text left over from a longer old line disappears.
        InvalidateRect(window, nullptr, TRUE);
    }

    // The entry under the mouse, whole, in the tip when the list shows it cut.
    void hover(int x, int y) {
        const LRESULT hit = SendMessageW(window, LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
        // A non-zero high word means the point lies outside the client area, so no entry is under
        // the mouse.
        const int entry = HIWORD(hit) != 0 ? -1 : LOWORD(hit);
        if (entry == tippedEntry) return;
        tippedEntry = entry;
        std::string tip;
        const std::size_t extra = static_cast<std::size_t>(entry) - files.size();
        // Only an extra whose shown text differs from its full caption, meaning it was shortened,
        // gets a tip. Files and uncut extras get an empty tip.
        if (entry >= 0 && static_cast<std::size_t>(entry) >= files.size() &&
            extra < extras.size() && extra < shownExtras.size() &&
            shownExtras[extra] != extras[extra])
            tip = extras[extra];
        if (entryTips == nullptr) {
            entryTips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window,
                                        nullptr, win32::instance(), nullptr);
        }
        std::wstring text = win32::wide(tip);
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // With TTF_IDISHWND and uId set to the list's own window, the whole list is one tool.
        // TTF_SUBCLASS lets the tooltip watch the list's mouse messages by itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(window);
        tool.lpszText = text.data();
        // The tool is always removed and then re-added only with non-empty text, so an empty tip
        // leaves no tool and nothing shows.
        SendMessageW(entryTips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        if (!tip.empty()) SendMessageW(entryTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }

    // Runs instead of the list box's own painting. The background brush follows the enabled state,
    // so a disabled empty list looks disabled.
    void paintEmptyText() {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT frame{};
        GetClientRect(window, &frame);
        FillRect(dc, &frame,
                 GetSysColorBrush(IsWindowEnabled(window) ? COLOR_WINDOW : COLOR_BTNFACE));
        InflateRect(&frame, -kEntryMarginPixels, -kEntryMarginPixels / 2);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        const std::wstring text = win32::wide(emptyText);
        // DT_WORDBREAK wraps the text to the inset rectangle, DT_EDITCONTROL leaves out a last
        // line that would show only in part, and DT_NOPREFIX keeps '&' literal.
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &frame,
                  DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
        SelectObject(dc, old);
        EndPaint(window, &paint);
    }

    void attach();

    DWORD style() const {
        // LBS_NOTIFY is what makes LBN_SELCHANGE and LBN_DBLCLK reach command.
        // LBS_NOINTEGRALHEIGHT lets layout give the box any height.
        return WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
               (multiSelect ? LBS_EXTENDEDSEL : 0);
    }

    void command(WORD code) override {
        if (code == LBN_SELCHANGE && owner->onClick) owner->onClick();
        if (code == LBN_DBLCLK && owner->onDoubleClick) owner->onDoubleClick();
    }

    // Enter acts as a double-click only when something is selected. It returns false when nothing
    // is.
    bool enter() override {
        if (owner->selectedEntries().empty()) return false;
        if (owner->onDoubleClick) owner->onDoubleClick();
        return true;
    }

    void fill() {
        // Redraw is off during the refill, so each added string causes no repaint. It is turned
        // back on and the whole box is invalidated at the end.
        SendMessageW(window, WM_SETREDRAW, FALSE, 0);
        SendMessageW(window, LB_RESETCONTENT, 0, 0);
        // The cut is recomputed at the current width, so shownExtras matches the box's contents
        // exactly.
        shownExtras = cutExtras();
        // Reset so the next hover rebuilds the tip for the new contents.
        tippedEntry = -1;
        // Files first, then extras: this is the index order that entry, fileName and the selection
        // methods rely on.
        for (const auto* list : {&files, &shownExtras}) {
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
        // The extras are cleared on every reread, so a caller that changes the folder or a filter
        // must call setExtraEntries again.
        extras.clear();
        fill();
    }

    std::size_t current() const {
        const LRESULT caret = SendMessageW(window, LB_GETCARETINDEX, 0, 0);
        // A negative caret index becomes the largest size_t, which every caller's bound check
        // rejects.
        return caret < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(caret);
    }

    bool isSelected(std::size_t index) const {
        // LB_GETSEL returns a negative value on error, and that counts as not selected.
        return SendMessageW(window, LB_GETSEL, index, 0) > 0;
    }
};

namespace {

LRESULT fileListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
    // data is the Body that attach passed to subclassControl.
    auto* body = reinterpret_cast<FileList::Body*>(data);
    switch (message) {
        case WM_PAINT:
            // The procedure takes over painting only when the box has no entries and there is text
            // to show. Otherwise the list box paints itself.
            if (!body->emptyText.empty() && SendMessageW(window, LB_GETCOUNT, 0, 0) == 0) {
                body->paintEmptyText();
                return 0;
            }
            break;
        case WM_SIZE:
            // The wrapped text is laid out anew for the new width.
            InvalidateRect(window, nullptr, TRUE);
            break;
        case WM_MOUSEMOVE:
            // The coordinates are cast to short so that negative positions, which a captured mouse
            // can report, keep their sign.
            body->hover(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            break;
        case WM_KEYDOWN:
            // Ctrl+A selects every entry, as in the file manager; a list box
            // has no such key of its own.
            if (wParam == 'A' && GetKeyState(VK_CONTROL) < 0 && body->multiSelect) {
                // An index of -1 applies LB_SETSEL to every entry. A programmatic LB_SETSEL sends
                // no LBN_SELCHANGE, so onClick is called here directly.
                SendMessageW(window, LB_SETSEL, TRUE, -1);
                if (body->owner->onClick) body->owner->onClick();
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == 1) return 0;  // the Ctrl+A above, not a letter to search for
            break;
        default:
            break;
    }
    // Everything not handled above goes on to the list box's own procedure.
    return win32::passOnToClass(window, message, wParam, lParam);
}

}  // namespace

void FileList::Body::attach() {
    // Must run after every creation of the list window, including the replacement made by
    // setMultiSelect.
    win32::subclassControl(window, fileListProc, this);
}

FileList::FileList(Form& form, std::string name, Selection selection)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    // owner and multiSelect are set before create because style() reads multiSelect. attach
    // follows create because it needs the window.
    own().owner = this;
    own().multiSelect = selection == Selection::Several;
    own().create(form, L"LISTBOX", {}, own().style(), WS_EX_CLIENTEDGE);
    own().attach();
}

FileList::Body& FileList::own() const {
    // The body is always created as a Body in the constructor, so this downcast matches it.
    return static_cast<Body&>(body());
}

std::string FileList::path() const {
    return own().path;
}

void FileList::setPath(const std::string& folder) {
    // The path is cleaned before it is stored, so path() returns the cleaned form.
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
    // A copy from the last reread, including hidden files that match notedPattern.
    return own().noted;
}

bool FileList::multiSelect() const {
    return own().multiSelect;
}

void FileList::setMultiSelect(bool multiSelect) {
    Body& body = own();
    // When nothing changes, the window is kept and its selection survives.
    if (body.multiSelect == multiSelect) return;
    body.multiSelect = multiSelect;
    // A list box takes its selection style only when created: a new window in
    // the old one's place, tab position and font.
    HWND old = body.window;
    RECT frame{};
    // GetWindowRect gives screen coordinates. MapWindowPoints turns both corners into the parent's
    // client coordinates, which CreateWindowExW expects.
    GetWindowRect(old, &frame);
    MapWindowPoints(nullptr, GetParent(old), reinterpret_cast<POINT*>(&frame), 2);
    // The same control id is reused, so WM_COMMAND from the new window still finds this control.
    // The old window's WS_VISIBLE bit is carried over.
    body.window = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"LISTBOX", L"",
        WS_CHILD | body.style() | (GetWindowLongPtrW(old, GWL_STYLE) & WS_VISIBLE), frame.left,
        frame.top, frame.right - frame.left, frame.bottom - frame.top, GetParent(old),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(body.id)), win32::instance(), nullptr);
    // Placed right after the old window in z-order, which is the tab order. Destroying the old
    // window then leaves the new one in its slot.
    SetWindowPos(body.window, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EnableWindow(body.window, IsWindowEnabled(old));
    DestroyWindow(old);
    // The tip belonged to the old window. hover makes a new one on the next mouse move.
    if (body.entryTips != nullptr) DestroyWindow(body.entryTips);
    body.entryTips = nullptr;
    body.attach();
    body.applyFont();
    // The new box starts empty. fill writes the files and the kept extras, but the old selection
    // is not restored.
    body.fill();
}

void FileList::setExtraEntries(const std::vector<std::string>& captions) {
    // Only the extras change. The files stay from the last reread.
    own().extras = captions;
    own().fill();
}

std::string FileList::emptyText() const {
    return own().emptyText;
}

void FileList::setEmptyText(const std::string& text) {
    own().emptyText = text;
    // Takes effect only while the list is empty, since paintEmptyText draws only then.
    InvalidateRect(own().window, nullptr, TRUE);
}

std::size_t FileList::fileCount() const {
    return own().files.size();
}

std::size_t FileList::entryCount() const {
    // Counts extras, not shownExtras. After each fill the two have the same length.
    return own().files.size() + own().extras.size();
}

// Example: with 3 files and 2 extras, index 4 gives extras[1] and index 5 gives an empty string.
std::string FileList::entry(std::size_t index) const {
    const Body& body = own();
    if (index < body.files.size()) return body.files[index];
    index -= body.files.size();
    return index < body.extras.size() ? body.extras[index] : std::string();
}

std::string FileList::fileName() const {
    const Body& body = own();
    const std::size_t current = body.current();
    // The caret entry must also be selected and must be a file. An extra or no selection gives an
    // empty string.
    if (current >= body.files.size() || !body.isSelected(current)) return {};
    return body.files[current];
}

std::optional<std::size_t> FileList::currentEntry() const {
    const Body& body = own();
    const std::size_t current = body.current();
    if (current >= entryCount() || !body.isSelected(current)) return std::nullopt;
    return current;
}

std::vector<std::size_t> FileList::selectedEntries() const {
    const Body& body = own();
    std::vector<std::size_t> selected;
    // One LB_GETSEL per entry, in index order, so the result is ascending.
    for (std::size_t i = 0; i < entryCount(); ++i) {
        if (body.isSelected(i)) selected.push_back(i);
    }
    return selected;
}

std::vector<std::string> FileList::selectedFileNames() const {
    std::vector<std::string> names;
    for (const std::size_t index : selectedEntries()) {
        // Indexes past the files are extras and are left out.
        if (index < fileCount()) names.push_back(own().files[index]);
    }
    return names;
}

void FileList::select(const std::vector<std::size_t>& entries) {
    Body& body = own();
    std::vector<std::size_t> valid;
    for (const std::size_t index : entries) {
        // Out-of-range indexes are dropped without notice.
        if (index < entryCount()) valid.push_back(index);
    }
    if (!body.multiSelect) {
        // A single-select box keeps only the last valid index. An empty list sends -1, which
        // clears the selection.
        const WPARAM index = valid.empty() ? static_cast<WPARAM>(-1) : valid.back();
        SendMessageW(body.window, LB_SETCURSEL, index, 0);
        return;
    }
    // The previous selection is cleared first, so the result is exactly the valid list.
    SendMessageW(body.window, LB_SETSEL, FALSE, -1);
    for (const std::size_t index : valid)
        SendMessageW(body.window, LB_SETSEL, TRUE, static_cast<LPARAM>(index));
    if (!valid.empty()) {
        // The caret moves to the last index, so currentEntry and fileName report that entry.
        SendMessageW(body.window, LB_SETCARETINDEX, valid.back(), FALSE);
    }
}

void FileList::clickEntry(std::size_t index) {
    // Out of range does nothing, and onClick is not called.
    if (index >= entryCount()) return;
    select({index});
    if (onClick) onClick();
}

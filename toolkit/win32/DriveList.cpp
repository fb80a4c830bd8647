/*
 * Fills a drop-down list with the system's drive roots in natural order and starts on the working
 * folder's drive, or on the first drive if that one is not found. Body keeps the selected index in
 * current so that onChange fires only when the choice really changes. select and setDrive set the
 * selection without notifying, while pick and the user's choice do notify.
 */
#include "DriveList.h"

#include "FolderPath.h"
#include "Win32Toolkit.h"
#include "text/NaturalOrder.h"

namespace {

// The drop-down's list opens below the box: room for this many drives.
constexpr int kVisibleDrives = 8;

std::vector<std::string> systemDrives() {
    std::wstring roots(512, L'\0');
    DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data());
    // The call returns the size it needs when the buffer is too small, so it is called again with
    // a buffer of that size.
    if (length > roots.size()) {
        roots.resize(length);
        length = GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data());
    }
    std::vector<std::string> drives;
    // The roots come back as strings, each ended by a null, with one more null after the last; the
    // loop stops at that empty string.
    for (const wchar_t* root = roots.c_str(); *root != L'\0'; root += wcslen(root) + 1) {
        drives.push_back(win32::utf8(root));
    }
    sortNaturally(drives);
    return drives;
}

// "C:\" for any path on drive C, compared without regard to case.
bool sameDrive(const std::string& root, const std::string& path) {
    // Only the first two characters, such as "C:", are compared, ignoring case, so "c:\maps"
    // matches the root "C:\".
    return path.size() >= 2 && root.size() >= 2 &&
           CompareStringOrdinal(win32::wide(root.substr(0, 2)).c_str(), 2,
                                win32::wide(path.substr(0, 2)).c_str(), 2, TRUE) == CSTR_EQUAL;
}

}  // namespace

struct DriveList::Body : ControlBody {
    DriveList* owner = nullptr;
    std::vector<std::string> drives;
    int current = -1;

    void command(WORD code) override {
        if (code != CBN_SELCHANGE) return;
        const int picked = static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0));
        // Picking the drive that is already selected does not fire onChange.
        if (picked == CB_ERR || picked == current) return;
        current = picked;
        if (owner->onChange) owner->onChange();
    }

    void placed() override {
        // A drop-down list's window includes its open list.
        RECT frame{};
        GetWindowRect(window, &frame);
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&frame), 2);
        const int itemHeight = static_cast<int>(SendMessageW(window, CB_GETITEMHEIGHT, 0, 0));
        // Only the height changes: the placed box's height plus room for kVisibleDrives items. For
        // example, a 21-pixel box with 16-pixel items gets a window 149 pixels tall.
        SetWindowPos(
            window, nullptr, 0, 0, frame.right - frame.left,
            win32::pixelsFromTwips(owner->placement().height) + itemHeight * kVisibleDrives,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void select(int index) {
        // Records the index without calling onChange, which is left to the callers that should
        // notify.
        current = index;
        SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
};

DriveList::DriveList(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    Body& body = own();
    body.owner = this;
    body.create(form, L"COMBOBOX", {}, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
    body.drives = systemDrives();
    for (const std::string& drive : body.drives) {
        SendMessageW(body.window, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(win32::wide(drive).c_str()));
    }
    const std::string working = workingFolder();
    for (std::size_t i = 0; i < body.drives.size(); ++i) {
        if (sameDrive(body.drives[i], working)) body.select(static_cast<int>(i));
    }
    // If no drive matches the working folder, the first drive is selected, when the list has any.
    if (body.current < 0 && !body.drives.empty()) body.select(0);
}

DriveList::Body& DriveList::own() const {
    return static_cast<Body&>(body());
}

std::string DriveList::drive() const {
    const Body& body = own();
    if (body.current < 0) return {};
    return body.drives[static_cast<std::size_t>(body.current)];
}

void DriveList::setDrive(const std::string& drive) {
    Body& body = own();
    for (std::size_t i = 0; i < body.drives.size(); ++i) {
        // Only a bare root of up to three characters, such as "D:\" or "d:", selects a drive;
        // "D:\maps" leaves the selection as it is.
        if (sameDrive(body.drives[i], drive) && drive.size() <= 3) body.select(static_cast<int>(i));
    }
}

std::vector<std::string> DriveList::drives() const {
    return own().drives;
}

void DriveList::pick(const std::string& drive) {
    const std::string before = this->drive();
    setDrive(drive);
    // onChange fires only if the selected drive actually changed.
    if (this->drive() != before && onChange) onChange();
}

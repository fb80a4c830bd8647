#pragma once

// What the Win32 bodies share: the window behind a control and a form, text
// between UTF-8 and UTF-16, twips at the system's DPI, and the system's fonts.

#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Form.h"
#include "Twips.h"

namespace win32 {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view wide);

// The program's module: the .exe holds the icon and the manifest.
HINSTANCE instance();

// The system's DPI (the manifest makes the program DPI-aware), and twips at it.
int systemDpi();
int pixelsFromTwips(int twips);
int twipsFromPixels(int pixels);

// The system's message font (non-client metrics) at the given size; the
// classic 8.25 points gives the message font as the system sets it. Fonts
// are kept for the life of the program.
HFONT systemFont(double points);

// The hidden window that owns the dialogs and receives posted work.
HWND hiddenWindow();

// The program's icon from the .exe's resources, at the given size.
HICON programIcon(int size);

// Text of a window, and of the command (WM_COMMAND, WM_NOTIFY) handlers a
// form dispatches to its controls and menu items.
std::string windowText(HWND window);
void setWindowText(HWND window, const std::string& text);

}  // namespace win32

// The window behind a control.
struct ControlBody {
    virtual ~ControlBody();

    Form* form = nullptr;
    HWND window = nullptr;
    int id = 0;
    double points = 8.25;
    std::string toolTip;

    // WM_COMMAND with this control's id, and WM_NOTIFY from it.
    virtual void command(WORD /*code*/) {}
    virtual LRESULT notify(NMHDR* /*header*/) { return 0; }
    // Enter on the focused control when it is not a button; true when used.
    virtual bool enter() { return false; }
    // Sets the control's window text font after a size change.
    virtual void applyFont();
    // The control has been moved or sized.
    virtual void placed() {}
    // True for a control that shows its tip itself (see toolTip) rather than
    // through the form's tooltip window.
    virtual bool showsOwnToolTip() const { return false; }

    // Creates the child window on the form with the given class and styles.
    void create(Form& owner, const wchar_t* windowClass, const std::string& text, DWORD style,
                DWORD exStyle = 0);
};

// The window behind a form.
struct FormBody {
    Form* form = nullptr;
    HWND window = nullptr;
    FormBorder border = FormBorder::FixedSingle;
    bool minimiseButton = false;
    TwipsSize client;
    TwipsSize minimumClient;
    bool shownBefore = false;
    // Where the first show puts the form, when set.
    std::optional<FormPlacement> placement;
    HMENU menuBar = nullptr;
    // Made when the mouse first moves over the form once it is painted (a
    // window of its own is no part of the first picture, and a pointer resting
    // where the form appears sends a move at once); until then the controls
    // keep their tips.
    HWND toolTips = nullptr;
    HACCEL accelerators = nullptr;
    int nextId = 1000;  // above IDOK and IDCANCEL
    std::map<int, ControlBody*> controls;
    std::map<int, std::function<void()>> menuCommands;
    std::vector<ControlBody*> tabOrder;
    // Ctrl+X and friends: the menu items' shortcuts by command.
    std::map<int, ACCEL> shortcuts;

    ~FormBody();
    void applyStyle();
    void applyClientSize();
    void sizeToClient();
    bool applyingSize = false;
    // The outer size of the window around a client area of this size.
    SIZE frameSizeFor(TwipsSize clientTwips) const;
    // After WM_SIZE: the client area's size in twips, exact at the sizes set.
    void clientResized(int widthPixels, int heightPixels);
    void rebuildAccelerators();
    void createToolTips(const MSG& firstMove);
    // Form::afterFirstPaint: the work waiting, run on a timer once painted.
    bool painted = false;
    std::vector<std::function<void()>> afterFirstPaint;
    void scheduleAfterFirstPaint();
    void paintedOnce();
    bool firstPictureDrawn() const;
    // True when the timer was the one of the work after the first paint.
    bool runAfterFirstPaint(WPARAM timer);
    void setMenuBar();
    // After a change to the menu bar: redraws it and keeps the client area.
    void menuChanged();
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    static FormBody* of(HWND window);
};

namespace win32 {
// The form whose window is or holds this window, or nullptr.
FormBody* formOf(HWND window);
// The control's tip (ControlBody::toolTip) in its form's tip window, and out.
void addToolTip(const ControlBody& control);
void removeToolTip(const ControlBody& control);
// Handles a queued message as a dialog would (accelerators, Tab, Alt+letter,
// Enter, Escape); true when it was handled.
bool dialogMessage(MSG& message);
}  // namespace win32

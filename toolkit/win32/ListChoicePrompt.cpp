/*
 * Asks the person to pick one entry from a list in a modal window built by hand, with a registered
 * window class, a static prompt, a list box and OK and Cancel buttons laid out from twip sizes.
 * askChoice runs its own message loop until chooserProc marks the shared ChooserState done. It
 * then returns the index chosen, or nothing for Cancel, closing, an empty list or no selection.
 * The state is reached through the window's user data, which is set only after the controls are
 * filled and cleared before the window is destroyed.
 */
#include "ListChooser.h"
#include "Win32Toolkit.h"

namespace {

constexpr wchar_t kChooserClass[] = L"CorvaneListChooser";
// Control id of the list box, checked in WM_COMMAND to catch a double-click on an entry.
constexpr int kListId = 100;

// Design sizes, in twips, of the dialog's client area and controls.
constexpr TwipsSize kClient{4800, 3600};
constexpr TwipsRect kPrompt{120, 120, 4560, 375};
constexpr TwipsRect kList{120, 540, 4560, 2400};
constexpr TwipsRect kOk{2280, 3090, 1095, 375};
constexpr TwipsRect kCancel{3480, 3090, 1095, 375};

// Shared by askChoice and chooserProc through GWLP_USERDATA: done ends the loop, and choice stays
// empty unless OK or a double-click found a selection.
struct ChooserState {
    bool done = false;
    std::optional<std::size_t> choice;
    HWND list = nullptr;
};

void choose(ChooserState& state) {
    const LRESULT selected = SendMessageW(state.list, LB_GETCURSEL, 0, 0);
    // LB_ERR means nothing is selected, so choice stays empty and the answer reads as a cancel.
    if (selected != LB_ERR) state.choice = static_cast<std::size_t>(selected);
    state.done = true;
}

LRESULT CALLBACK chooserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<ChooserState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The state is null before askChoice attaches it and after it detaches it, so messages sent
    // during creation and destruction go straight to DefWindowProcW.
    if (state != nullptr) {
        if (message == WM_COMMAND) {
            const int command = LOWORD(wParam);
            if (command == IDOK || (command == kListId && HIWORD(wParam) == LBN_DBLCLK)) {
                choose(*state);
            } else if (command == IDCANCEL) {
                state->done = true;
            }
            return 0;
        }
        // Closing from the caption or system menu counts as Cancel; returning 0 keeps
        // DefWindowProcW from destroying the window, which askChoice destroys itself.
        if (message == WM_CLOSE) {
            state->done = true;
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND child(HWND parent, const wchar_t* windowClass, const std::wstring& text, DWORD style, int id,
           TwipsRect at, DWORD exStyle = 0) {
    HWND window = CreateWindowExW(
        exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
        win32::pixelsFromTwips(at.left), win32::pixelsFromTwips(at.top),
        win32::pixelsFromTwips(at.width), win32::pixelsFromTwips(at.height), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), win32::instance(), nullptr);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(win32::systemFont(8.25)), FALSE);
    return window;
}

// A modal dialog of the program's own: the prompt, the list, OK and Cancel.
class ListDialog : public ListChoicePrompt {
  public:
    std::optional<std::size_t> askChoice(Form* owner, const ListChoiceRequest& request) override {
        if (request.entries.empty()) return std::nullopt;
        // The class is registered once, the first time any list is asked for.
        static const bool registered = [] {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = chooserProc;
            windowClass.hInstance = win32::instance();
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            windowClass.lpszClassName = kChooserClass;
            return RegisterClassExW(&windowClass) != 0;
        }();
        (void)registered;

        HWND ownerWindow = owner != nullptr ? owner->body().window : GetActiveWindow();
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
        RECT frame{0, 0, win32::pixelsFromTwips(kClient.width),
                   win32::pixelsFromTwips(kClient.height)};
        // Grows the client-size rect to the outer window size for this style, so the client area
        // comes out exactly kClient.
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        RECT centre{};
        if (ownerWindow != nullptr) {
            GetWindowRect(ownerWindow, &centre);
        } else {
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &centre, 0);
        }
        // Centred on the owner's window, or on the work area without one; e.g. an owner from left
        // 100 to right 900 and a dialog 340 wide gives x = (100 + 900 - 340) / 2 = 330.
        HWND dialog = CreateWindowExW(exStyle, kChooserClass, win32::wide(request.title).c_str(),
                                      style, (centre.left + centre.right - width) / 2,
                                      (centre.top + centre.bottom - height) / 2, width, height,
                                      ownerWindow, nullptr, win32::instance(), nullptr);
        ChooserState state;
        child(dialog, L"STATIC", win32::wide(request.prompt), SS_NOPREFIX, -1, kPrompt);
        state.list = child(dialog, L"LISTBOX", {},
                           WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, kListId,
                           kList, WS_EX_CLIENTEDGE);
        child(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, kOk);
        child(dialog, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, kCancel);
        for (const std::string& entry : request.entries) {
            SendMessageW(state.list, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(win32::wide(entry).c_str()));
        }
        // The first entry starts selected, so OK without a click chooses index 0.
        SendMessageW(state.list, LB_SETCURSEL, 0, 0);
        SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));

        // Modal: the owner takes no input until the person has answered.
        if (ownerWindow != nullptr) EnableWindow(ownerWindow, FALSE);
        ShowWindow(dialog, SW_SHOW);
        SetFocus(state.list);
        MSG message;
        // GetMessageW returns 0 on WM_QUIT and -1 on error, and either ends the loop with done
        // still false.
        while (!state.done && GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (IsDialogMessageW(dialog, &message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // A WM_QUIT taken by this loop is posted again with its exit code, so the program's main
        // loop still ends.
        if (!state.done)
            PostQuitMessage(static_cast<int>(message.wParam));  // keep the program's end
        // The owner is enabled again before the dialog is destroyed so activation can go back to
        // it.
        if (ownerWindow != nullptr) EnableWindow(ownerWindow, TRUE);
        SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
        DestroyWindow(dialog);
        if (ownerWindow != nullptr) SetForegroundWindow(ownerWindow);
        return state.choice;
    }
};

}  // namespace

ListChoicePrompt& systemListChoicePrompt() {
    static ListDialog prompt;
    return prompt;
}

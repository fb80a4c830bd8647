/*
 * Shows modal dialogs owned by the active window, or by the hidden window when none is active.
 * message is a plain OK box. choose builds a task dialog with one button per choice, numbered
 * upward from kFirstChoice, and maps the pressed button back to a zero-based index; the last
 * choice also serves as the cancel answer.
 */
#include "MessageBoxDialogs.h"

#include "Win32Toolkit.h"

namespace {

// The first button's number; the question's buttons follow it.
constexpr int kFirstChoice = 100;

// Falls back to the hidden window when this thread has no active window.
HWND activeOwner() {
    HWND active = GetActiveWindow();
    return active != nullptr ? active : win32::hiddenWindow();
}

}  // namespace

void MessageBoxDialogs::message(const std::string& text, const std::string& title) {
    MessageBoxW(activeOwner(), win32::wide(text).c_str(), win32::wide(title).c_str(), MB_OK);
}

std::size_t MessageBoxDialogs::choose(const std::string& text, const std::string& title,
                                      const std::vector<std::string>& choices) {
    // With no choices nothing is shown, and 0 is returned even though it indexes nothing.
    if (choices.empty()) return 0;
    // The last choice is the cancel answer: three choices give index 2.
    const std::size_t cancel = choices.size() - 1;
    // The wide captions are all built before any button points at them, so no later push_back can
    // move a string a button already refers to.
    std::vector<std::wstring> captions;
    for (const std::string& choice : choices) captions.push_back(win32::wide(choice));
    std::vector<TASKDIALOG_BUTTON> buttons;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        buttons.push_back({kFirstChoice + static_cast<int>(i), captions[i].c_str()});
    }
    const std::wstring wideText = win32::wide(text);
    const std::wstring wideTitle = win32::wide(title);
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = activeOwner();
    config.hInstance = win32::instance();
    // Escape and the close box cancel, as the last button does.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = wideTitle.c_str();
    config.pszContent = wideText.c_str();
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.data();
    config.nDefaultButton = kFirstChoice;
    int pressed = 0;
    if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return cancel;
    // Escape or the close box reports IDCANCEL, which lies below kFirstChoice and so maps to
    // cancel; button 101 maps to index 1.
    if (pressed < kFirstChoice || pressed > kFirstChoice + static_cast<int>(cancel)) return cancel;
    return static_cast<std::size_t>(pressed - kFirstChoice);
}

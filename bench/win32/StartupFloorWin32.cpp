// The least a Win32 window program with text does: register a class, create
// a window with one STATIC label of one word, show it and paint it once. The
// floor the program's start-up is measured against: a program with words on
// its window cannot start faster than one with a single word.
#include "RunUntilIdle.h"

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"StartupFloor";
    RegisterClassExW(&windowClass);
    HWND window =
        CreateWindowExW(0, L"StartupFloor", L"Startup floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 400, 280, nullptr, nullptr, windowClass.hInstance, nullptr);
    HWND label = CreateWindowExW(0, L"STATIC", L"Corvane", WS_CHILD | WS_VISIBLE, 12, 12, 120, 20,
                                 window, nullptr, windowClass.hInstance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    ShowWindow(window, SW_SHOW);
    runUntilIdle();
    return 0;
}

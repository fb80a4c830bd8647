/*
 * Runs the Win32 message loop and lets other threads hand work to it. A mutex-guarded queue holds
 * the posted work, and a message-only window wakes the loop with one message per batch. Both run
 * and processEvents pass dialog messages to win32::dialogMessage before the usual translate and
 * dispatch. A hidden top-level window, made on first use, owns the dialog-border forms. The
 * constructor registers the window class that both windows use, so it must run before either is
 * made.
 */
#include "Application.h"

#include <deque>
#include <mutex>

#include "Win32Toolkit.h"

namespace {

constexpr UINT kRunPostedWork = WM_APP + 1;
constexpr wchar_t kHiddenWindowClass[] = L"CorvaneHiddenWindow";

std::mutex postedMutex;
std::deque<std::function<void()>> postedWork;
HWND postbox = nullptr;
HWND dialogOwner = nullptr;

void runPostedWork() {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(postedMutex);
            // Each task is taken out under the lock and run outside it, so a task can post more
            // work without a deadlock.
            if (postedWork.empty()) return;
            work = std::move(postedWork.front());
            postedWork.pop_front();
        }
        work();
    }
}

LRESULT CALLBACK hiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunPostedWork) {
        runPostedWork();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

struct ApplicationBody {
    int exitCode = 0;
};

namespace win32 {
HWND hiddenWindow() {
    // A top-level window that is never shown: it owns the dialog-border forms,
    // which keeps them out of the task bar. Made when the first one needs it.
    if (dialogOwner == nullptr) {
        // This uses the class registered in Application's constructor, so it needs that
        // constructor to have run first.
        dialogOwner = CreateWindowExW(0, kHiddenWindowClass, L"Corvane BSP Decompiler", WS_POPUP, 0,
                                      0, 0, 0, nullptr, nullptr, instance(), nullptr);
    }
    return dialogOwner;
}
}  // namespace win32

Application::Application(int& /*argc*/, char** /*argv*/)
    : body_(std::make_unique<ApplicationBody>()) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_LISTVIEW_CLASSES |
                     ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = hiddenWindowProc;
    windowClass.hInstance = win32::instance();
    windowClass.lpszClassName = kHiddenWindowClass;
    RegisterClassExW(&windowClass);
    // A message-only window receives the posted work.
    postbox = CreateWindowExW(0, kHiddenWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              win32::instance(), nullptr);
}

Application::~Application() {
    {
        std::lock_guard lock(postedMutex);
        postedWork.clear();
    }
    // Both handles are reset so that a later hiddenWindow call makes a new owner window and
    // posting does not reach a destroyed window.
    for (HWND* window : {&postbox, &dialogOwner}) {
        if (*window != nullptr) DestroyWindow(*window);
        *window = nullptr;
    }
}

int Application::run() {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // WM_QUIT gives 0 and carries the code from quit().
        if (got == 0) return static_cast<int>(message.wParam);
        // -1 is GetMessage's error result, which ends the loop with code 1.
        if (got == -1) return 1;
        if (win32::dialogMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Application::quit(int code) {
    PostQuitMessage(code);
}

void Application::processEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the event loop, should one run later.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (win32::dialogMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Work is run here directly as well, since its wake-up message may have been taken above
    // without being dispatched.
    runPostedWork();
}

void postToUiThread(std::function<void()> work) {
    bool first = false;
    {
        std::lock_guard lock(postedMutex);
        // A non-empty queue already has a wake-up message pending, or is being drained by
        // runPostedWork, which keeps taking items until the queue is empty.
        first = postedWork.empty();
        postedWork.push_back(std::move(work));
    }
    // One message wakes the loop for everything posted until it runs.
    if (first && postbox != nullptr) PostMessageW(postbox, kRunPostedWork, 0, 0);
}

std::string runningApplicationName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A result as long as the buffer means the path was cut short, so the buffer is doubled
        // and the call is repeated.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) path.erase(0, slash + 1);
    const std::size_t dot = path.rfind(L'.');
    // "C:\Tools\app.exe" gives "app"; a leading dot, as in ".hidden", is kept as part of the name.
    if (dot != std::wstring::npos && dot > 0) path.erase(dot);
    return win32::utf8(path);
}

#include <utility>
#include <vector>

#include "Form.h"
#include "Win32Toolkit.h"

namespace {

constexpr UINT_PTR kWatchId = 0x4650;  // the subclass and its timer
constexpr const wchar_t* kWatchProperty = L"CorvaneFirstPaint";
constexpr UINT kAfterPaintDelayMs = USER_TIMER_MINIMUM;

// Waits for a form window's first paint, then runs the work waiting for it.
// A timer's message comes only once no other message, paints of the
// controls included, is waiting: the work follows the whole first picture.
struct FirstPaintWatch {
    bool painted = false;
    std::vector<std::function<void()>> waiting;
};

void scheduleRun(HWND window, const FirstPaintWatch& watch) {
    if (watch.painted && !watch.waiting.empty())
        SetTimer(window, kWatchId, kAfterPaintDelayMs, nullptr);
}

LRESULT CALLBACK watchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
    auto* watch = reinterpret_cast<FirstPaintWatch*>(data);
    switch (message) {
        case WM_PAINT: {
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            if (!watch->painted) {
                watch->painted = true;
                scheduleRun(window, *watch);
            }
            return result;
        }
        case WM_TIMER:
            if (wParam != kWatchId) break;
            KillTimer(window, kWatchId);
            {
                // A work may add more, or destroy the form and this watch with it.
                const std::vector<std::function<void()>> works = std::exchange(watch->waiting, {});
                for (const std::function<void()>& work : works) work();
            }
            return 0;
        case WM_NCDESTROY:
            RemovePropW(window, kWatchProperty);
            RemoveWindowSubclass(window, watchProc, kWatchId);
            delete watch;
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void Form::afterFirstPaint(std::function<void()> work) {
    HWND window = body().window;
    auto* watch = static_cast<FirstPaintWatch*>(GetPropW(window, kWatchProperty));
    if (!watch) {
        watch = new FirstPaintWatch;
        SetPropW(window, kWatchProperty, watch);
        SetWindowSubclass(window, watchProc, kWatchId, reinterpret_cast<DWORD_PTR>(watch));
    }
    watch->waiting.push_back(std::move(work));
    scheduleRun(window, *watch);
}

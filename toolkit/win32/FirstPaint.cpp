#include <utility>
#include <vector>

#include "Form.h"
#include "Win32Toolkit.h"

namespace {

constexpr UINT_PTR kAfterPaintTimer = 0x4650;
constexpr UINT kAfterPaintDelayMs = USER_TIMER_MINIMUM;

}  // namespace

// A timer's message comes only once no other message, paints of the controls
// included, is waiting: the work follows the whole first picture.
void FormBody::scheduleAfterFirstPaint() {
    if (painted && !afterFirstPaint.empty())
        SetTimer(window, kAfterPaintTimer, kAfterPaintDelayMs, nullptr);
}

void FormBody::paintedOnce() {
    if (painted) return;
    painted = true;
    scheduleAfterFirstPaint();
}

bool FormBody::firstPictureDrawn() const {
    // A form its controls cover whole is never painted itself: for it, no
    // paint waiting in the queue will do.
    return painted || (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0;
}

bool FormBody::runAfterFirstPaint(WPARAM timer) {
    if (timer != kAfterPaintTimer) return false;
    KillTimer(window, kAfterPaintTimer);
    // A work may add more, or destroy the form and this body with it.
    const std::vector<std::function<void()>> works = std::exchange(afterFirstPaint, {});
    for (const std::function<void()>& work : works) work();
    return true;
}

void Form::afterFirstPaint(std::function<void()> work) {
    body().afterFirstPaint.push_back(std::move(work));
    body().scheduleAfterFirstPaint();
}

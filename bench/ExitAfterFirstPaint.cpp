#include "ExitAfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

ExitAfterFirstPaint::ExitAfterFirstPaint(QWidget& watched, std::function<int()> exitStatus)
    : exitStatus_(std::move(exitStatus)) {
    watched.installEventFilter(this);
}

bool ExitAfterFirstPaint::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // The paint event is one widget's; the window reaches the screen when
        // the whole pass is flushed, which is done before the next timer fires.
        QTimer::singleShot(0, this, [this] {
            std::fflush(nullptr);
            std::_Exit(exitStatus_());
        });
    }
    return false;
}

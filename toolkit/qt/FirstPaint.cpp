#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <utility>
#include <vector>

#include "Form.h"
#include "QtBodies.h"

namespace {

constexpr const char* kWatchName = "corvane-first-paint";

// Waits for a window's first paint, then runs the work waiting for it. The
// whole paint pass, children and flush included, is one event; the work is
// posted below the normal priority from inside it, so it runs once that pass
// and anything else it set going have been handled.
class FirstPaintWatch : public QObject {
  public:
    explicit FirstPaintWatch(QWidget* window) : QObject(window) {
        setObjectName(QString::fromLatin1(kWatchName));
        window->installEventFilter(this);
    }

    void add(std::function<void()> work) {
        waiting_.push_back(std::move(work));
        if (painted_) scheduleRun();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            scheduleRun();
        }
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != runEventType()) return QObject::event(event);
        scheduled_ = false;
        // A work may add more, or destroy the form and this watch with it.
        const std::vector<std::function<void()>> works = std::exchange(waiting_, {});
        for (const std::function<void()>& work : works) work();
        return true;
    }

  private:
    static QEvent::Type runEventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    void scheduleRun() {
        if (scheduled_ || waiting_.empty()) return;
        scheduled_ = true;
        QCoreApplication::postEvent(this, new QEvent(runEventType()), Qt::LowEventPriority);
    }

    std::vector<std::function<void()>> waiting_;
    bool painted_ = false;
    bool scheduled_ = false;
};

}  // namespace

void Form::afterFirstPaint(std::function<void()> work) {
    QWidget* window = windowOf(*this);
    auto* watch = static_cast<FirstPaintWatch*>(
        window->findChild<QObject*>(QString::fromLatin1(kWatchName), Qt::FindDirectChildrenOnly));
    if (!watch) watch = new FirstPaintWatch(window);
    watch->add(std::move(work));
}

/*
 * Wraps the program's one QApplication. The body builds it and sets its name, desktop file name,
 * style and icon. The free functions reach the running event loop through Qt's static calls.
 */
#include "Application.h"

#include <QApplication>
#include <QFileInfo>

#include "ProgramIcon.h"  // resources/
#include "ProgramStyle.h"
#include "QtBodies.h"
#include "settings/Version.h"

namespace {

constexpr const char* kApplicationId = "io.github.corvane.BspDecompiler";

}  // namespace

struct ApplicationBody {
    // QApplication keeps argc by reference, so the caller's argc must outlive the Application that
    // owns this body.
    ApplicationBody(int& argc, char** argv) : application(argc, argv) {
        QApplication::setApplicationName(QString::fromLatin1(kProductName));
        QApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
        QApplication::setStyle(new ProgramStyle);
        QApplication::setWindowIcon(ProgramIcon());
        // The program ends when its last form is unloaded, not when its last
        // window is hidden.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    QApplication application;
};

Application::Application(int& argc, char** argv)
    : body_(std::make_unique<ApplicationBody>(argc, argv)) {}

Application::~Application() = default;

int Application::run() {
    return QApplication::exec();
}

void Application::quit(int code) {
    QCoreApplication::exit(code);
}

// Posted events are delivered first, so work queued by postToUiThread runs before the pending
// events are handled.
void Application::processEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Queues the work to run on the event loop's thread. With no application object in existence, the
// work is dropped.
void postToUiThread(std::function<void()> work) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
    }
}

// The executable's file name, without its folder or its last suffix.
std::string runningApplicationName() {
    return fromQt(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

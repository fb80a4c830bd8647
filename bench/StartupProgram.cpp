// The program's start-up as app/main.cpp runs it, up to frmMain shown with its
// list filled; then the process ends. Run by bench_startup as a whole process.
// With a file name as its argument it also saves the window's first frame
// there before it ends, so that a change to start-up can be shown to leave the
// first picture as it was.
#include <QGuiApplication>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>

#include "Application.h"
#include "ExitAfterFirstPaint.h"
#include "FormNames.h"
#include "Program.h"
#include "QtBodies.h"
#include "frmMain.h"

namespace {

// The settings bench_startup wrote were not read, or the folder not listed.
constexpr int kListEmpty = 3;
// The first frame could not be saved.
constexpr int kFrameNotSaved = 4;

// What the window system holds of the window: on the offscreen platform its
// backing store, on X11 the window's pixels.
bool saveFrame(const QWidget& window, const QString& path) {
    QScreen* screen = window.screen();
    return screen && screen->grabWindow(window.winId()).save(path, "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
    Application application(argc, argv);
    Program program;
    // Loaded before the program shows it, so the watch is in place before
    // anything can paint; showing a loaded form does not load it again.
    auto* form = static_cast<frmMain*>(program.forms().load(kFrmMain));
    auto* list = static_cast<QListWidget*>(widgetOf(form->filFile));
    const QString framePath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    ExitAfterFirstPaint exitWhenShown(*list->viewport(), [form, list, framePath] {
        if (!framePath.isEmpty() && !saveFrame(*list->window(), framePath)) return kFrameNotSaved;
        return form->filFile.entryCount() > 0 ? EXIT_SUCCESS : kListEmpty;
    });
    program.start();
    return application.run();
}

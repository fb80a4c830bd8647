// The program's start-up as app/main.cpp runs it, up to frmMain shown with its
// list filled; then the process ends. Run by bench_startup as a whole process.
#include <QListWidget>

#include "Application.h"
#include "ExitAfterFirstPaint.h"
#include "FormNames.h"
#include "Program.h"
#include "QtBodies.h"
#include "frmMain.h"

namespace {

// The settings bench_startup wrote were not read, or the folder not listed.
constexpr int kListEmpty = 3;

}  // namespace

int main(int argc, char* argv[]) {
    Application application(argc, argv);
    Program program;
    // Loaded before the program shows it, so the watch is in place before
    // anything can paint; showing a loaded form does not load it again.
    auto* form = static_cast<frmMain*>(program.forms().load(kFrmMain));
    auto* list = static_cast<QListWidget*>(widgetOf(form->filFile));
    ExitAfterFirstPaint exitWhenShown(*list->viewport(), [form] {
        return form->filFile.entryCount() > 0 ? EXIT_SUCCESS : kListEmpty;
    });
    program.start();
    return application.run();
}

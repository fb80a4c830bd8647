// The program's start-up as app/main.cpp runs it, up to frmMain shown with its
// list filled; then the process ends. Run by bench_startup as a whole process.
#include <QApplication>

#include "ExitAfterFirstPaint.h"
#include "FormNames.h"
#include "Program.h"
#include "frmMain.h"

namespace {

// The settings bench_startup wrote were not read, or the folder not listed.
constexpr int kListEmpty = 3;

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Program program;
    // Loaded before the program shows it, so the watch is in place before
    // anything can paint; showing a loaded form does not load it again.
    auto* form = static_cast<frmMain*>(program.forms().load(kFrmMain));
    ExitAfterFirstPaint exitWhenShown(*form->filFile->viewport(), [form] {
        return form->filFile->count() > 0 ? EXIT_SUCCESS : kListEmpty;
    });
    return program.run();
}

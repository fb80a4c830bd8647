// The program's start-up as app/main.cpp runs it, up to frmMain shown with its
// list filled; then the process ends. Run by bench_startup as a whole process.
#include <QApplication>

#include "ExitAfterFirstPaint.h"
#include "FormCatalog.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "FormServices.h"
#include "MessageBoxDialogs.h"
#include "Module1.h"
#include "ProgramIcon.h"
#include "QSettingsStore.h"
#include "TerminalLauncher.h"
#include "Version.h"
#include "frmMain.h"

namespace {

// The settings bench_startup wrote were not read, or the folder not listed.
constexpr int kListEmpty = 3;

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProductName));
    QApplication::setDesktopFileName(QStringLiteral("io.github.corvane.BspDecompiler"));
    QApplication::setWindowIcon(ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(false);

    QSettingsStore settings;
    MessageBoxDialogs dialogs;
    TerminalLauncher launcher;
    Utf8ScriptEncoder encoder;
    FormServices services{Module1::state(), settings, runningApplicationName(),
                          dialogs,          launcher, encoder};

    FormRegistry forms;
    addForms(forms, services);
    // Loaded first, so the watch is in place before anything can paint.
    auto* form = static_cast<frmMain*>(forms.load(kFrmMain));
    ExitAfterFirstPaint exitWhenShown(*form->filFile->viewport(), [form] {
        return form->filFile->count() > 0 ? EXIT_SUCCESS : kListEmpty;
    });
    forms.show(kFrmMain);
    return application.exec();
}

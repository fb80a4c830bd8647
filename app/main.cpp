#include <QApplication>

#include "FormCatalog.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "FormServices.h"
#include "MessageBoxDialogs.h"
#include "Module1.h"
#include "ProgramIcon.h"
#include "QSettingsStore.h"
#include "Version.h"
#ifdef _WIN32
#include "ConsoleLauncher.h"
#include "OemScriptEncoder.h"
#else
#include "TerminalLauncher.h"
#endif

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProductName));
    QApplication::setDesktopFileName(QStringLiteral("io.github.corvane.BspDecompiler"));
    QApplication::setWindowIcon(ProgramIcon());
    // The program ends when its last form is unloaded, not when its last window
    // is hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    QSettingsStore settings;
    MessageBoxDialogs dialogs;
#ifdef _WIN32
    ConsoleLauncher launcher;
    OemScriptEncoder encoder;
#else
    TerminalLauncher launcher;
    Utf8ScriptEncoder encoder;
#endif
    FormServices services{Module1::state(), settings, runningApplicationName(),
                          dialogs,          launcher, encoder};

    FormRegistry forms;
    addForms(forms, services);
    forms.show(kFrmMain);
    return application.exec();
}

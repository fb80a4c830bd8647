#include "Program.h"

#include <QApplication>

#include "FormCatalog.h"
#include "FormNames.h"
#include "Module1.h"
#include "ProgramIcon.h"
#include "Version.h"

namespace {

constexpr const char* kApplicationId = "io.github.corvane.BspDecompiler";

void describeApplication() {
    QApplication::setApplicationName(QString::fromLatin1(kProductName));
    QApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    QApplication::setWindowIcon(ProgramIcon());
    // The program ends when its last form is unloaded, not when its last
    // window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace

Program::Program()
    : services_{Module1::state(), settings_, runningApplicationName(),
                dialogs_,         launcher_, encoder_} {
    describeApplication();
    addForms(forms_, services_);
}

int Program::run() {
    forms_.show(kFrmMain);
    return QApplication::exec();
}

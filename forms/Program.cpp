#include "Program.h"

#include "Application.h"
#include "FormCatalog.h"
#include "FormNames.h"
#include "Module1.h"

Program::Program()
    : services_{Module1::state(), settings_, runningApplicationName(),
                dialogs_,         launcher_, encoder_},
      forms_([] { Application::quit(); }) {
    addForms(forms_, services_);
}

void Program::start() {
    forms_.show(kFrmMain);
}

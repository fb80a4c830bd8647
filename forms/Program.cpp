/*
 * Builds the platform's real services into one FormServices, registers the forms with it and opens
 * the main form; the registry is given Application::quit.
 */
#include "Program.h"

#include "Application.h"
#include "FormCatalog.h"
#include "FormNames.h"
#include "settings/SharedProgramState.h"

Program::Program()
    : converter_(Module1::state(), runner_),
      services_{Module1::state(), settings_, runningApplicationName(), dialogs_, launcher_,
                encoder_,         converter_},
      forms_([] { Application::quit(); }) {
    services_.fileWatcher = &fileWatcher_;
    addForms(forms_, services_);
}

void Program::start() {
    forms_.show(kFrmMain);
}

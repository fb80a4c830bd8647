#pragma once

#include "FormRegistry.h"
#include "FormServices.h"
#include "MessageBoxDialogs.h"
#include "UserSettingsStore.h"
#ifdef _WIN32
#include "ConsoleLauncher.h"
#include "OemScriptEncoder.h"
#else
#include "TerminalLauncher.h"
#endif

// The running program: its real services and its forms. Created once, after
// the Application.
class Program {
  public:
    Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    FormRegistry& forms() { return forms_; }
    // Shows the start-up form; the Application's event loop then runs the
    // program until it ends.
    void start();

  private:
    UserSettingsStore settings_;
    MessageBoxDialogs dialogs_;
#ifdef _WIN32
    ConsoleLauncher launcher_;
    OemScriptEncoder encoder_;
#else
    TerminalLauncher launcher_;
    Utf8ScriptEncoder encoder_;
#endif
    FormServices services_;
    FormRegistry forms_;
};

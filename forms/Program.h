#pragma once

#include "ChildProcessRunner.h"
#include "ConverterWatch.h"
#include "FormRegistry.h"
#include "FormServices.h"
#include "MessageBoxDialogs.h"
#include "UserSettingsStore.h"
#ifdef _WIN32
#include "ChangeNotificationFileWatcher.h"
#include "ConsoleLauncher.h"
#include "OemScriptEncoder.h"
#else
#include "InotifyFileWatcher.h"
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
    ChangeNotificationFileWatcher fileWatcher_;
#else
    TerminalLauncher launcher_;
    Utf8ScriptEncoder encoder_;
    InotifyFileWatcher fileWatcher_;
#endif
    ChildProcessRunner runner_;
    ConverterWatch converter_;
    FormServices services_;
    FormRegistry forms_;
};

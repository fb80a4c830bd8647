#pragma once

#include <functional>
#include <memory>
#include <string>

struct ApplicationBody;

// The window toolkit of this build, started once by main before any form.
// Exactly one exists at a time.
class Application {
  public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the event loop until quit(); returns the code given to it.
    int run();
    // Leaves the event loop once the current handler has returned.
    static void quit(int code = 0);

    // Runs what is waiting: posted work, unloaded forms' destruction, paints.
    // For tests, which have no event loop running.
    static void processEvents();

  private:
    std::unique_ptr<ApplicationBody> body_;
};

// Runs the work on the user-interface thread, after the handler that is running
// there now. Safe to call from any thread (a thread that learned that a script
// ended, a converter probe); work posted from one thread runs in the order
// posted. Work still waiting when the program ends is dropped.
void postToUiThread(std::function<void()> work);

// The running executable's file name without folder and extension: the
// application name the settings are stored under.
std::string runningApplicationName();

// The Windows program from process start to frmMain shown with its list, then
// an exit with the window still up, as the floor's: the program's own teardown
// is not start-up (the Linux pair ends the same way).
#include <cstdio>

#include "Application.h"
#include "Program.h"
#include "RunUntilIdle.h"

int main(int argc, char* argv[]) {
    Application application(argc, argv);
    Program program;
    program.start();
    runUntilIdle();
    std::fflush(nullptr);
    ExitProcess(0);
}

// The Windows program from process start to frmMain shown with its list, then
// an exit.
#include "Application.h"
#include "Program.h"
#include "RunUntilIdle.h"

int main(int argc, char* argv[]) {
    Application application(argc, argv);
    Program program;
    program.start();
    runUntilIdle();
    return 0;
}

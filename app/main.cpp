#include "Application.h"
#include "Program.h"

int main(int argc, char* argv[]) {
    Application application(argc, argv);
    Program program;
    program.start();
    return application.run();
}

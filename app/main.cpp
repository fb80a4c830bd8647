#include <string>
#include <vector>

#include "Application.h"
#include "CommandLine.h"
#include "ConsoleOutput.h"
#include "Program.h"

namespace {

// A failed write of an answer that was not an error is still a failure.
constexpr int kNotWritten = 1;

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before the window toolkit starts: no display needed.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const auto answer = answerCommandLine(arguments)) {
        const ConsoleStream stream = answer->isError ? ConsoleStream::Error : ConsoleStream::Output;
        const bool written = writeToConsole(answer->text, stream);
        return written || answer->exitCode != 0 ? answer->exitCode : kNotWritten;
    }
    Application application(argc, argv);
    Program program;
    program.start();
    return application.run();
}

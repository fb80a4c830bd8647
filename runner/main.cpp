// bsp2map-run: runs a bsp2map.bat written by Corvane BSP Decompiler on a
// system without the Windows command interpreter.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "FileCopy.h"
#include "ScriptLock.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "TerminalInput.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kScriptUnreadable = 1;

// The whole file is read before anything runs, so a second Decompile that
// rewrites the script cannot change one that is already running. The script
// stays open, locked, until the runner ends.
std::optional<std::string> readWholeScript(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd == -1) return std::nullopt;
    holdScriptLockForLife(fd);
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got == -1) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(fd);
            errno = error;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: bsp2map-run SCRIPT\n"
                     "Runs a bsp2map.bat script written by Corvane BSP Decompiler.\n";
        return kUsageError;
    }
    const std::optional<std::string> scriptText = readWholeScript(argv[1]);
    if (!scriptText) {
        std::cerr << "bsp2map-run: cannot read " << argv[1] << ": " << std::strerror(errno) << '\n';
        return kScriptUnreadable;
    }
    removeTemporaryFileOnSignals();
    ScriptRunnerOptions options;
    if (isatty(STDIN_FILENO) == 0) {
        // Answers from a file or a pipe: each one is shown after its question.
        options.inputIsEchoed = false;
        ScriptRunner(std::cin, std::cout, options).run(parseScript(*scriptText));
        return 0;
    }
    // A person at a terminal: "Press any key" takes a key without Enter, and
    // what was typed before a question is not taken as its answer.
    TerminalInput terminal(STDIN_FILENO);
    options.readKey = [&terminal](std::istream&) { return terminal.readKey(); };
    options.discardTypedAhead = [&terminal] { terminal.discardTypedAhead(); };
    ScriptRunner(terminal.stream(), std::cout, options).run(parseScript(*scriptText));
    return 0;
}

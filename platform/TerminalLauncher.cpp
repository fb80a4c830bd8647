#include "TerminalLauncher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "ScriptWatch.h"
#include "settings/PathRules.h"

namespace {

constexpr char kRunnerName[] = "bsp2map-run";
// The PATH a login shell would start with, for a program started without one.
constexpr char kFallbackPath[] = "/usr/local/bin:/usr/bin:/bin";
constexpr char kDefaultTerminal[] = "x-terminal-emulator";

// Each terminal takes the program to run its own way; the options that follow
// the terminal's path, before the runner and the script.
const std::map<std::string, std::vector<std::string>>& optionsByTerminal() {
    static const std::map<std::string, std::vector<std::string>> options = {
        // Debian's alternative may be any terminal: only -e is common to all.
        {kDefaultTerminal, {"-e"}},
        {"gnome-terminal", {"--maximize", "--"}},
        // Konsole has no option to open maximised.
        {"konsole", {"-e"}},
        // -x takes the rest as the program and its arguments; -e would take one string.
        {"xfce4-terminal", {"--maximize", "-x"}},
        {"xterm", {"-maximized", "-e"}},
    };
    return options;
}

// Debian's x-terminal-emulator is a link to the terminal chosen as the default.
// When that is one this launcher knows, it is called in that terminal's own way,
// so that an xterm behind the link still opens maximised.
std::string wayToCall(const std::string& name, const std::string& path) {
    if (name != kDefaultTerminal) return name;
    std::error_code error;
    const std::string target = std::filesystem::canonical(path, error).filename().string();
    if (error) return name;
    // xterm's wrappers for other character sets take xterm's options.
    if (target == "uxterm" || target == "lxterm" || target == "koi8rxterm") return "xterm";
    if (optionsByTerminal().count(target) != 0) return target;
    return name;
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> findOnSystemPath(const std::string& name) {
    const char* pathValue = std::getenv("PATH");
    return findOnPath(name, pathValue != nullptr ? pathValue : kFallbackPath);
}

// Runs in the child between fork and exec, where only async-signal-safe calls
// may be made: the program may have other threads.
[[noreturn]] void execDetached(char* const argv[], int errorPipe) {
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigprocmask(SIG_SETMASK, &noSignals, nullptr);
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    for (const int signalNumber : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        sigaction(signalNumber, &defaultAction, nullptr);
    }
    // The terminal must not read from whatever started the program.
    const int nullInput = open("/dev/null", O_RDONLY);
    if (nullInput != -1 && nullInput != STDIN_FILENO) {
        dup2(nullInput, STDIN_FILENO);
        close(nullInput);
    }
    execv(argv[0], argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(errorPipe, &error, sizeof error);
    _exit(EXIT_FAILURE);
}

}  // namespace

TerminalLauncher::TerminalLauncher()
    : TerminalLauncher(runnerBesideExecutable(), findOnSystemPath, startDetachedProcess) {}

TerminalLauncher::TerminalLauncher(std::string runnerPath, ProgramFinder findProgram,
                                   DetachedStarter startDetached,
                                   std::chrono::milliseconds startTimeout)
    : runnerPath_(std::move(runnerPath)),
      findProgram_(std::move(findProgram)),
      startDetached_(std::move(startDetached)),
      startTimeout_(startTimeout) {}

bool TerminalLauncher::runningIn(const std::string& converterFolder) {
    return scriptIsInUse(scriptPathIn(converterFolder, '/'));
}

const std::vector<std::string>& TerminalLauncher::terminalNames() {
    static const std::vector<std::string> names = {"x-terminal-emulator", "gnome-terminal",
                                                   "konsole", "xfce4-terminal", "xterm"};
    return names;
}

std::optional<std::vector<std::string>> TerminalLauncher::terminalCommandLine(
    const std::string& scriptPath) const {
    for (const std::string& name : terminalNames()) {
        const std::optional<std::string> terminalPath = findProgram_(name);
        if (!terminalPath) continue;
        std::vector<std::string> commandLine = {*terminalPath};
        const std::vector<std::string>& options =
            optionsByTerminal().at(wayToCall(name, *terminalPath));
        commandLine.insert(commandLine.end(), options.begin(), options.end());
        commandLine.push_back(runnerPath_);
        commandLine.push_back(scriptPath);
        return commandLine;
    }
    return std::nullopt;
}

std::optional<std::string> TerminalLauncher::launch(const std::string& scriptPath) {
    if (!isExecutableFile(runnerPath_)) {
        return "The script runner " + std::string(kRunnerName) + " was not found at " +
               runnerPath_ + ". It belongs beside the program; build or install it with the " +
               "program.\nThe script has been written to " + scriptPath + ".";
    }
    const std::optional<std::vector<std::string>> commandLine = terminalCommandLine(scriptPath);
    if (!commandLine) {
        return "No terminal program was found to run the conversion script in.\n"
               "Looked on the PATH for: " +
               joinNames(terminalNames()) +
               ".\n"
               "Install one, for example with: sudo apt-get install xterm\n"
               "The script has been written to " +
               scriptPath + "; it can also be run by hand with: " + runnerPath_ + " " + scriptPath;
    }
    std::unique_ptr<ScriptWatch> watch = ScriptWatch::prepare(scriptPath);
    if (auto failure = startDetached_(*commandLine)) return failure;
    if (watch) {
        ScriptWatch::follow(std::move(watch), startTimeout_, endedHandler());
    } else {
        reportEnded(ScriptEnded{scriptPath, true, false});
    }
    return std::nullopt;
}

std::string runnerBesideExecutable() {
    std::string executable(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", executable.data(), executable.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= executable.size()) {
        return kRunnerName;
    }
    executable.resize(static_cast<std::size_t>(length));
    return executable.substr(0, executable.rfind('/') + 1) + kRunnerName;
}

std::optional<std::string> findOnPath(const std::string& name, const std::string& pathValue) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = pathValue.find(':', start);
        std::string folder = pathValue.substr(start, colon - start);
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + name;
        if (isExecutableFile(candidate)) return candidate;
        if (colon == std::string::npos) return std::nullopt;
        start = colon + 1;
    }
}

std::optional<std::string> startDetachedProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) return "Nothing to start.";
    // Built before fork: the child may not allocate.
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        return "Could not start " + argv[0] + ": " + std::strerror(errno) + ".";
    }
    const pid_t child = fork();
    if (child == -1) {
        const int error = errno;
        close(errorPipe[0]);
        close(errorPipe[1]);
        return "Could not start " + argv[0] + ": " + std::strerror(error) + ".";
    }
    if (child == 0) {
        close(errorPipe[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) execDetached(arguments.data(), errorPipe[1]);
        if (grandchild == -1) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(errorPipe[1], &error, sizeof error);
        }
        _exit(EXIT_SUCCESS);
    }
    close(errorPipe[1]);
    while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) {
    }
    // The pipe closes on a successful exec; a failure sends its errno first.
    int startError = 0;
    ssize_t got = 0;
    do {
        got = read(errorPipe[0], &startError, sizeof startError);
    } while (got == -1 && errno == EINTR);
    close(errorPipe[0]);
    if (got == static_cast<ssize_t>(sizeof startError)) {
        return "Could not start " + argv[0] + ": " + std::strerror(startError) + ".";
    }
    return std::nullopt;
}

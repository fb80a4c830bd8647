/*
 * Carries out parsed script commands one after another, as the command interpreter would, on the
 * given input and output streams. Each command may be echoed, has its conditions tested against
 * the file system and errorLevel_, and is then dispatched by its action to a handler. The handlers
 * keep the shared state: errorLevel_ for later "errorlevel" tests, the failures_ list, whether a
 * file was copied back, and how many failures a pause has already shown. After the last command,
 * run reports any failures and, unless a pause already covered them, waits for a key.
 */
#include "ScriptRunner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>

#include "FileCopy.h"
#include "KeyReader.h"

namespace {

// Joins the lambdas below into one visitor, so std::visit picks the handler by the action's type.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

// Leading and trailing whitespace is removed and the rest lowered: " Yes " becomes "yes".
std::string normalisedAnswer(std::string answer) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    answer.erase(answer.begin(), std::find_if_not(answer.begin(), answer.end(), isSpace));
    answer.erase(std::find_if_not(answer.rbegin(), answer.rend(), isSpace).base(), answer.end());
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return answer;
}

bool isReadableFile(const std::string& path) {
    struct stat info {};
    // True only for a path that exists and is a regular file; a folder is refused.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The command interpreter's status for a program it could not find.
constexpr int kProgramNotStartedLevel = 9009;

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

ScriptRunner::ScriptRunner(std::istream& input, std::ostream& output, ScriptRunnerOptions options)
    : input_(input), output_(output), options_(std::move(options)) {}

void ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) runCommand(command);
    // The failure summary comes once, after every command has run.
    if (!failures_.empty()) reportFailures();
    output_.flush();
}

void ScriptRunner::runCommand(const ScriptCommand& command) {
    if (options_.echoCommands && command.shown) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error);
        // Shown as the interpreter's prompt: a blank line, the current folder, ">" and the line;
        // if the folder cannot be read the path is empty.
        output_ << '\n' << folder.string() << '>' << command.text << '\n';
    }
    for (const Condition& condition : command.conditions)
        if (!holds(condition)) return;
    std::visit(Overloaded{
                   [this](const ChangeToRootCommand&) { changeToRoot(); },
                   [this](const CopyCommand& copyCommand) { copy(copyCommand); },
                   [this](const DeleteCommand& deleteCommand) { remove(deleteCommand); },
                   [this](const EchoCommand& echoCommand) { echo(echoCommand); },
                   [this](const PauseCommand&) { pause(); },
                   [this](const ProgramCommand& programCommand) { startProgram(programCommand); },
                   [this](const MalformedCommand&) {
                       output_ << "The syntax of the command is incorrect.\n";
                   },
               },
               command.action);
}

void ScriptRunner::changeToRoot() {
    if (chdir("/") != 0) output_ << "The system cannot find the path specified.\n";
}

bool ScriptRunner::holds(const Condition& condition) const {
    const bool result = condition.kind == Condition::Kind::Exists ? exists(condition.path)
                                                                  : errorLevel_ >= condition.level;
    // Comparing with negated flips the result only for "not".
    return result != condition.negated;
}

void ScriptRunner::copy(const CopyCommand& command) {
    if (!isReadableFile(command.source)) {
        copyFailed(command, "The system cannot find the file specified.");
        return;
    }
    if (!command.replaceWithoutAsking && exists(command.destination) &&
        !confirmOverwrite(command.destination)) {
        // Keeping the file is the person's choice, not a failure.
        errorLevel_ = 0;
        reportCopied(0);
        return;
    }
    if (const auto failure = copyByReplacement(command.source, command.destination)) {
        copyFailed(command, *failure);
        return;
    }
    errorLevel_ = 0;
    // Only a copy that asks first marks something as copied back; the summary relies on this.
    if (!command.replaceWithoutAsking) copiedBack_ = true;
    reportCopied(1);
}

void ScriptRunner::copyFailed(const CopyCommand& command, const std::string& message) {
    output_ << message << '\n';
    reportCopied(0);
    // Status 1 lets a later "if errorlevel 1" see the failure.
    errorLevel_ = 1;
    failures_.push_back("Copying " + command.source + " to " + command.destination +
                        " failed: " + message);
}

void ScriptRunner::remove(const DeleteCommand& command) {
    if (unlink(command.path.c_str()) == 0) return;
    // A path that does not exist, or runs through a file, counts as not found; any other error is
    // reported as access denied.
    if (errno == ENOENT || errno == ENOTDIR) {
        output_ << "Could Not Find " << command.path << '\n';
    } else {
        output_ << "Access is denied.\n";
    }
}

// As the interpreter's own "echo": a line ended by CR LF, whatever the system.
void ScriptRunner::echo(const EchoCommand& command) {
    if (!command.appendTo) {
        output_ << command.text << '\n';
        return;
    }
    // Binary append mode writes "\r\n" exactly as given; a failed open or write shows as a path
    // error with status 1.
    std::FILE* file = std::fopen(command.appendTo->c_str(), "ab");
    const std::string line = command.text + "\r\n";
    const bool written =
        file != nullptr && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    const bool closed = file != nullptr && std::fclose(file) == 0;
    if (!written || !closed) {
        output_ << "The system cannot find the path specified.\n";
        errorLevel_ = 1;
    }
}

void ScriptRunner::pause() {
    // Keys pressed earlier are thrown away so that they cannot answer this prompt.
    discardTypedAhead();
    output_ << "Press any key to continue . . . " << std::flush;
    waitForKey();  // any key goes on, and so does the end of the input
    // Records how many failures the person has already paused on, so reportFailures does not ask
    // again for the same ones.
    failuresPausedOn_ = failures_.size();
}

// One key, and a line end on the screen after it.
bool ScriptRunner::waitForKey() {
    bool gotKey = false;
    if (options_.readKey) {
        // An injected reader takes precedence; otherwise readKey is told that more bytes wait
        // whenever peek does not report the end of the input.
        gotKey = options_.readKey(input_);
    } else {
        gotKey = readKey(input_, [this] { return input_.peek() != std::char_traits<char>::eof(); });
    }
    output_ << '\n';
    return gotKey;
}

void ScriptRunner::startProgram(const ProgramCommand& command) {
    // The program writes straight to the same terminal: what this runner wrote
    // so far must be out first.
    output_.flush();
    // stdout is flushed as well as output_, since the two may buffer separately.
    std::fflush(stdout);
    const ProgramEnd end = options_.startProgram(command.arguments);
    std::string failure;
    if (end.notStarted) {
        output_ << *end.notStarted << '\n';
        // 9009 is what the interpreter sets when a program cannot be found.
        errorLevel_ = kProgramNotStartedLevel;
        failures_.push_back(*end.notStarted);
        return;
    }
    if (end.signal != 0) {
        // Windows reports a crashed program with a status below zero.
        errorLevel_ = -end.signal;
        failure = "The conversion failed: " + command.arguments[0] + " was ended by signal " +
                  std::to_string(end.signal) + " (" + strsignal(end.signal) + ").";
    } else {
        errorLevel_ = end.exitStatus;
        if (end.exitStatus != 0)
            failure = "The conversion failed: " + command.arguments[0] +
                      " ended with exit status " + std::to_string(end.exitStatus) + ".";
    }
    if (!failure.empty()) {
        output_ << failure << '\n';
        failures_.push_back(failure);
    }
}

void ScriptRunner::reportFailures() {
    output_ << "\nThe decompile did not succeed:\n";
    for (const std::string& failure : failures_) output_ << "  " << failure << '\n';
    if (!copiedBack_) output_ << "Nothing was copied back.\n";
    // When the last pause came after every failure, the person has seen them and no second key is
    // asked for.
    if (failuresPausedOn_ == failures_.size()) return;
    discardTypedAhead();
    output_ << "Press any key to close this window . . . " << std::flush;
    waitForKey();
}

// As the command interpreter: yes and all replace, no keeps, anything else asks
// again. The end of the input keeps the file: nobody is there to say yes.
bool ScriptRunner::confirmOverwrite(const std::string& destination) {
    for (;;) {
        discardTypedAhead();
        output_ << "Overwrite " << destination << "? (Yes/No/All): " << std::flush;
        const std::optional<std::string> answer = readAnswer();
        // With the input ended, the file is kept rather than asking again forever.
        if (!answer) return false;
        const std::string choice = normalisedAnswer(*answer);
        if (choice == "y" || choice == "yes" || choice == "a" || choice == "all") return true;
        if (choice == "n" || choice == "no") return false;
    }
}

// One line of input, or nothing at its end. Leaves the output at the start of
// a new line either way.
std::optional<std::string> ScriptRunner::readAnswer() {
    std::string line;
    if (!std::getline(input_, line)) {
        output_ << '\n';
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // When the input is not echoed, the answer is written out so the screen still shows what was
    // typed.
    if (!options_.inputIsEchoed) output_ << line << '\n';
    return line;
}

void ScriptRunner::discardTypedAhead() {
    // A runner without this option discards nothing.
    if (options_.discardTypedAhead) options_.discardTypedAhead();
}

void ScriptRunner::reportCopied(int fileCount) {
    // Eight spaces, then the count, as in the interpreter's own copy message.
    output_ << "        " << fileCount << " file(s) copied.\n";
}

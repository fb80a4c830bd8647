#include "ScriptRunner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <ostream>

#include "FileCopy.h"

namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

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
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

ScriptRunner::ScriptRunner(std::istream& input, std::ostream& output, ScriptRunnerOptions options)
    : input_(input), output_(output), options_(std::move(options)) {}

void ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) runCommand(command);
    output_.flush();
}

void ScriptRunner::runCommand(const ScriptCommand& command) {
    if (options_.echoCommands) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error);
        output_ << '\n' << folder.string() << '>' << command.text << '\n';
    }
    std::visit(Overloaded{
                   [this](const ChangeToRootCommand&) { changeToRoot(); },
                   [this](const CopyCommand& copyCommand) { copy(copyCommand); },
                   [this](const DeleteCommand& deleteCommand) { remove(deleteCommand); },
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

void ScriptRunner::copy(const CopyCommand& command) {
    if (!isReadableFile(command.source)) {
        output_ << "The system cannot find the file specified.\n";
        reportCopied(0);
        return;
    }
    if (!command.replaceWithoutAsking && exists(command.destination) &&
        !confirmOverwrite(command.destination)) {
        reportCopied(0);
        return;
    }
    if (const auto failure = copyByReplacement(command.source, command.destination)) {
        output_ << *failure << '\n';
        reportCopied(0);
        return;
    }
    reportCopied(1);
}

void ScriptRunner::remove(const DeleteCommand& command) {
    if (unlink(command.path.c_str()) == 0) return;
    if (errno == ENOENT || errno == ENOTDIR) {
        output_ << "Could Not Find " << command.path << '\n';
    } else {
        output_ << "Access is denied.\n";
    }
}

void ScriptRunner::pause() {
    output_ << "Press any key to continue . . . " << std::flush;
    readAnswer();  // any answer goes on, and so does the end of the input
}

void ScriptRunner::startProgram(const ProgramCommand& command) {
    // The program writes straight to the same terminal: what this runner wrote
    // so far must be out first.
    output_.flush();
    std::fflush(stdout);
    if (const auto failure = options_.startProgram(command.arguments)) {
        output_ << *failure << '\n';
    }
}

// As the command interpreter: yes and all replace, no keeps, anything else asks
// again. The end of the input keeps the file: nobody is there to say yes.
bool ScriptRunner::confirmOverwrite(const std::string& destination) {
    for (;;) {
        output_ << "Overwrite " << destination << "? (Yes/No/All): " << std::flush;
        const std::optional<std::string> answer = readAnswer();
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
    if (!options_.inputIsEchoed) output_ << line << '\n';
    return line;
}

void ScriptRunner::reportCopied(int fileCount) {
    output_ << "        " << fileCount << " file(s) copied.\n";
}

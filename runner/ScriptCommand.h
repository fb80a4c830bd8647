#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// One line of a script, understood. The runner knows exactly the commands the
// program writes into bsp2map.bat; every other line starts a program.

// "cd\": go to the root folder.
struct ChangeToRootCommand {
    bool operator==(const ChangeToRootCommand&) const = default;
};

// "copy /y SRC DST" (replaceWithoutAsking) or "copy /-y SRC DST".
struct CopyCommand {
    std::string source;
    std::string destination;
    bool replaceWithoutAsking = true;
    bool operator==(const CopyCommand&) const = default;
};

// "del PATH".
struct DeleteCommand {
    std::string path;
    bool operator==(const DeleteCommand&) const = default;
};

// "echo TEXT", or "echo TEXT >> PATH", which appends TEXT and a line end to
// the file. TEXT is kept as written, a blank before ">>" included.
struct EchoCommand {
    std::string text;
    std::optional<std::string> appendTo;
    bool operator==(const EchoCommand&) const = default;
};

// "pause".
struct PauseCommand {
    bool operator==(const PauseCommand&) const = default;
};

// Any other line: the program and its arguments, quotes already removed.
struct ProgramCommand {
    std::vector<std::string> arguments;  // arguments[0] is the program
    bool operator==(const ProgramCommand&) const = default;
};

// A built-in command whose arguments do not fit it, such as "copy /y" with one path.
struct MalformedCommand {
    bool operator==(const MalformedCommand&) const = default;
};

using ScriptAction = std::variant<ChangeToRootCommand, CopyCommand, DeleteCommand, EchoCommand,
                                  PauseCommand, ProgramCommand, MalformedCommand>;

// "if [not] exist PATH" or "if [not] errorlevel N" in front of a command:
// the command runs only when the condition holds. "errorlevel N" holds when
// the last status is N or more.
struct Condition {
    enum class Kind { Exists, ErrorLevelAtLeast };
    Kind kind = Kind::Exists;
    bool negated = false;
    std::string path;  // Exists
    int level = 0;     // ErrorLevelAtLeast
    bool operator==(const Condition&) const = default;
};

struct ScriptCommand {
    std::string text;   // the line as written, shown before it runs
    bool shown = true;  // false for a line written with "@" in front
    ScriptAction action;
    std::vector<Condition> conditions;  // all must hold, outermost first
    bool operator==(const ScriptCommand&) const = default;
};

/*
 * Checks that parseScript reads script text the way the command interpreter would. Each result is
 * turned into one comparable line by the two describe overloads: the conditions first, then the
 * action variant, with every argument in brackets so that blanks and empty arguments stay visible.
 * A parameterized suite parses each kLineCases row on its own and expects exactly one command from
 * it. Further tests cover line endings, blank lines, empty input and a whole script as the program
 * writes it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScriptParser.h"

namespace {

// Built with braces from a set of lambdas, it gathers their call operators into one overload set.
// std::visit then calls the lambda whose parameter matches the alternative the variant holds.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

std::string bracketed(const std::vector<std::string>& words) {
    std::string text;
    // Each word gets a leading blank and brackets, so {"a b", ""} becomes " [a b] []". A word with
    // blanks and an empty word both stay visible and distinct.
    for (const std::string& word : words) text += " [" + word + "]";
    return text;
}

// One line of text per command, so a table row reads like what the runner will do.
std::string describe(const ScriptAction& action) {
    // std::visit needs every lambda to return the same type. Lambdas that return a bare literal
    // wrap it in std::string, while concatenation with bracketed already yields one.
    return std::visit(
        Overloaded{
            [](const ChangeToRootCommand&) { return std::string("cd-root"); },
            [](const CopyCommand& copy) {
                // As the table shows, /y sets replaceWithoutAsking and /-y clears it, so "copy"
                // means replace and "copy-asking" means ask first.
                return std::string(copy.replaceWithoutAsking ? "copy" : "copy-asking") +
                       bracketed({copy.source, copy.destination});
            },
            [](const DeleteCommand& del) { return "delete" + bracketed({del.path}); },
            [](const EchoCommand& echo) {
                // appendTo is optional, and " >> [path]" follows only when it is set. For example,
                // text "map 2 begun " with path "/q/x" gives "echo [map 2 begun ] >> [/q/x]". The
                // text is bracketed directly, so no blank comes between "echo" and "[".
                return "echo [" + echo.text + "]" +
                       (echo.appendTo ? " >>" + bracketed({*echo.appendTo}) : "");
            },
            [](const PauseCommand&) { return std::string("pause"); },
            [](const ProgramCommand& program) { return "program" + bracketed(program.arguments); },
            [](const MalformedCommand&) { return std::string("malformed"); },
        },
        action);
}

// The conditions in front, then the command: "if-not-errorlevel>=0 delete [/x]".
std::string describe(const ScriptCommand& command) {
    std::string text;
    for (const Condition& condition : command.conditions) {
        // An Exists condition shows its path, and any other kind shows its level. A negated
        // errorlevel 0 condition becomes "if-not-errorlevel>=0", and level -3 becomes
        // "errorlevel>=-3".
        text += condition.negated ? "if-not-" : "if-";
        text += condition.kind == Condition::Kind::Exists
                    ? "exist" + bracketed({condition.path})
                    : "errorlevel>=" + std::to_string(condition.level);
        // Each condition ends with a blank, so the action text follows it cleanly.
        text += " ";
    }
    // A command whose line began with "@" is not shown, and the table expects that as a leading
    // "hidden ".
    return (command.shown ? "" : "hidden ") + text + describe(command.action);
}

// One script line and the describe text it must give.
struct LineCase {
    const char* line;
    const char* understood;
};

// The rows show several rules. "%%" becomes a single "%" while a lone "%" stays as it is, and
// keywords ignore case. copy needs /y or /-y and exactly two paths, and del needs exactly one
// path. A line that breaks these rules still gives one command, a malformed one, so the
// one-command check below holds for every row.
const LineCase kLineCases[] = {
    {R"(cd\)", "cd-root"},
    {R"(CD\)", "cd-root"},
    {R"(cd \)", "cd-root"},
    {R"(copy /y "/maps/my map.bsp" "/opt/q3map2.5/my map.bsp")",
     "copy [/maps/my map.bsp] [/opt/q3map2.5/my map.bsp]"},
    {R"(COPY /Y "/a" "/b")", "copy [/a] [/b]"},
    {R"(copy /-y "/opt/q3map2/x_converted.map" "/maps/100%%/x.map")",
     "copy-asking [/opt/q3map2/x_converted.map] [/maps/100%/x.map]"},
    {R"(del "/opt/50%% off/x.bsp")", "delete [/opt/50% off/x.bsp]"},
    {"pause", "pause"},
    {R"(/opt/q3map2/q3map2 -convert -format map -v -game et "/opt/q3map2/my map.bsp")",
     "program [/opt/q3map2/q3map2] [-convert] [-format] [map] [-v] [-game] [et] "
     "[/opt/q3map2/my map.bsp]"},
    {R"("/opt/my tools/q3map2" -v "/opt/my tools/x.bsp")",
     "program [/opt/my tools/q3map2] [-v] [/opt/my tools/x.bsp]"},
    // quotes group and vanish wherever they stand; "" is an empty argument
    {R"(prog a"b c"d "" e)", "program [prog] [ab cd] [] [e]"},
    {"prog   many\tblanks  ", "program [prog] [many] [blanks]"},
    {R"(/opt/100%%/q3map2 50%% %)", "program [/opt/100%/q3map2] [50%] [%]"},
    // a backslash is an ordinary character, never an escape
    {R"(prog C:\maps\ "C:\my maps\")", R"(program [prog] [C:\maps\] [C:\my maps\])"},
    {R"(copy /y "/only/one")", "malformed"},
    {R"(copy /z "/a" "/b")", "malformed"},
    {"del", "malformed"},
    {R"(del "/a" "/b")", "malformed"},
    {R"(if exist "/q/x_converted.map" del "/q/x_converted.map")",
     "if-exist [/q/x_converted.map] delete [/q/x_converted.map]"},
    {R"(if errorlevel 1 del "/q/my map_converted.map")",
     "if-errorlevel>=1 delete [/q/my map_converted.map]"},
    {R"(IF NOT ERRORLEVEL 0 del "/q/x.map")", "if-not-errorlevel>=0 delete [/q/x.map]"},
    {R"(if not exist "/a b" if errorlevel -3 pause)",
     "if-not-exist [/a b] if-errorlevel>=-3 pause"},
    // the text keeps its blank before ">>", as the interpreter writes it
    {R"(echo map 2 begun >> "/q/my status%%.txt")", "echo [map 2 begun ] >> [/q/my status%.txt]"},
    {R"(echo a">>"b>>"/x")", R"(echo [a">>"b] >> [/x])"},
    {"echo  two  blanks", "echo [ two  blanks]"},
    {R"(echo x >> "/a" "/b")", "malformed"},
    {R"(@if errorlevel 1 echo map 1 converter failed >> "/s")",
     "hidden if-errorlevel>=1 echo [map 1 converter failed ] >> [/s]"},
    {R"(  @  del "/a")", "hidden delete [/a]"},
    {R"(if exist "/a")", "malformed"},
    {R"(if errorlevel one del "/a")", "malformed"},
    {R"(if defined X del "/a")", "malformed"},
};

// Brackets keep a line that ends in a backslash from running into the next name in ctest's list.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << "[" << c.line << "]";
}

class LineIsUnderstood : public testing::TestWithParam<LineCase> {};

TEST_P(LineIsUnderstood, AsTheCommandInterpreterWould) {
    // Each row is a single line with no line end.
    const std::vector<ScriptCommand> commands = parseScript(GetParam().line);
    // ASSERT stops the test before commands[0] is read when the count is wrong.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(describe(commands[0]), GetParam().understood);
}

// ValuesIn makes one test per row, and the PrintTo above prints each row's name in brackets.
INSTANTIATE_TEST_SUITE_P(Lines, LineIsUnderstood, testing::ValuesIn(kLineCases));

TEST(ScriptParser, CrLfAndLfEndLinesAndEmptyLinesAreSkipped) {
    // The script mixes CR LF and bare LF endings, has empty lines and a line of only blanks and a
    // tab. Its last line has no line end but still counts.
    const std::vector<ScriptCommand> commands =
        parseScript("cd\\\r\n\r\npause\n\n  \t \r\n  del \"/x\"  \r\n\r\nprog last line");
    std::vector<std::string> texts;
    // text holds the line without its surrounding blanks, so "  del \"/x\"  " is kept as "del
    // \"/x\"".
    for (const ScriptCommand& command : commands) texts.push_back(command.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"cd\\", "pause", "del \"/x\"", "prog last line"}));
    // This comes after the EXPECT above so that a wrong list is still shown, and before the
    // indexing below so that a short vector is never read past its end.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(describe(commands[2].action), "delete [/x]");
    EXPECT_EQ(describe(commands[3].action), "program [prog] [last] [line]");
}

TEST(ScriptParser, EmptyScriptHasNoCommands) {
    EXPECT_TRUE(parseScript("").empty());
    // Line ends alone, in any mix, give no commands.
    EXPECT_TRUE(parseScript("\r\n\n\r\n").empty());
}

TEST(ScriptParser, ScriptWrittenByTheProgramReadsAsItsSevenCommands) {
    // The program writes seven CR LF lines, so seven descriptions must come back in order, with
    // each doubled "%" in the paths read as one.
    const char* script =
        "cd\\\r\n"
        "copy /y \"/home/me/my maps 100%%/testbox.bsp\" \"/opt/q3map2.5/testbox.bsp\"\r\n"
        "/opt/q3map2.5/q3map2 -convert -format map -v -game et \"/opt/q3map2.5/testbox.bsp\"\r\n"
        "pause\r\n"
        "del \"/opt/q3map2.5/testbox.bsp\"\r\n"
        "copy /-y \"/opt/q3map2.5/testbox_converted.map\" \"/home/me/my maps "
        "100%%/testbox.map\"\r\n"
        "del \"/opt/q3map2.5/testbox_converted.map\"\r\n";
    std::string understood;
    for (const ScriptCommand& command : parseScript(script)) {
        understood += describe(command.action) + "\n";
    }
    EXPECT_EQ(understood, R"(cd-root
copy [/home/me/my maps 100%/testbox.bsp] [/opt/q3map2.5/testbox.bsp]
program [/opt/q3map2.5/q3map2] [-convert] [-format] [map] [-v] [-game] [et] [/opt/q3map2.5/testbox.bsp]
pause
delete [/opt/q3map2.5/testbox.bsp]
copy-asking [/opt/q3map2.5/testbox_converted.map] [/home/me/my maps 100%/testbox.map]
delete [/opt/q3map2.5/testbox_converted.map]
)");
}

}  // namespace

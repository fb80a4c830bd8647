/*
 * Drives ScriptRunner through parsed scripts against real files in a TempFolder. Everything it
 * writes is compared with what the command interpreter would print. The fixture's run() takes
 * typed answers from a string and turns off the echo of each command, so expected output holds
 * only prompts, answers and results. Other tests replace startProgram to choose how a program
 * ends, or fork a child to interrupt copyByReplacement. Still others start the built runner at
 * BSP2MAP_RUN_PATH through runProcess or a PseudoTerminal to check its exit status, how it reads
 * the script and how it takes keys at a real terminal.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "FileCopy.h"
#include "ProcessRun.h"
#include "PseudoTerminal.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "TempFolder.h"

namespace {

void writeFile(const std::string& path, const std::string& text) {
    // Binary mode writes "\r\n" and every other byte unchanged. The temporary stream closes, and
    // so flushes, at the end of the statement.
    std::ofstream(path, std::ios::binary) << text;
}

// What the runner says last when steps failed, before it waits for a key.
std::string failureSummary(const std::vector<std::string>& failures, bool copiedBack = false) {
    std::string summary = "\nThe decompile did not succeed:\n";
    for (const std::string& failure : failures) summary += "  " + failure + "\n";
    if (!copiedBack) summary += "Nothing was copied back.\n";
    return summary + "Press any key to close this window . . . \n";
}

// Only file names go into a set, so the comparison ignores order and shows any file left behind in
// the folder.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Runs a script as the person at the keyboard would see it if their answers
// were shown, without the echo of each line.
class ScriptRunnerTest : public testing::Test {
  protected:
    // inputIsEchoed false makes the runner write each answer it reads after its prompt, as the
    // expected texts below show. When input runs out, it writes just a line end there.
    std::string run(const std::string& script, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out;
        ScriptRunnerOptions options;
        options.echoCommands = false;
        options.inputIsEchoed = false;
        ScriptRunner(in, out, options).run(parseScript(script));
        return out.str();
    }

    // Members are built in declaration order, so folder_ exists before the two paths are formed
    // from it. The blank in "my map.map" makes every script quote its paths.
    TempFolder folder_{"corvane-runner"};
    const std::string source_ = folder_ / "converted.map";
    const std::string destination_ = folder_ / "my map.map";
};

// Success is a single line indented by eight blanks.
TEST_F(ScriptRunnerTest, CopyReplacesWithoutAsking) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    EXPECT_EQ(run("copy /y \"" + source_ + "\" \"" + destination_ + "\"\r\n"),
              "        1 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "new");
}

// The message, the zero count and the closing summary all appear, and the existing destination is
// left as it was.
TEST_F(ScriptRunnerTest, CopyOfMissingSourceCopiesNothing) {
    writeFile(destination_, "old");
    EXPECT_EQ(run("copy /y \"" + source_ + "\" \"" + destination_ + "\"\r\n"),
              "The system cannot find the file specified.\n"
              "        0 file(s) copied.\n" +
                  failureSummary({"Copying " + source_ + " to " + destination_ +
                                  " failed: The system cannot find the file specified."}));
    EXPECT_EQ(readBytes(destination_), "old");
}

// A missing folder gives the "path" message rather than the "file" one, both on the screen and in
// the summary.
TEST_F(ScriptRunnerTest, CopyIntoMissingFolderCopiesNothing) {
    writeFile(source_, "new");
    EXPECT_EQ(run("copy /y \"" + source_ + "\" \"" + (folder_ / "missing/x.map") + "\"\r\n"),
              "The system cannot find the path specified.\n"
              "        0 file(s) copied.\n" +
                  failureSummary({"Copying " + source_ + " to " + (folder_ / "missing/x.map") +
                                  " failed: The system cannot find the path specified."}));
}

// /-y asks only when the destination already exists. Here no prompt appears even though no answer
// is given.
TEST_F(ScriptRunnerTest, CopyToNewFileDoesNotAsk) {
    writeFile(source_, "new");
    EXPECT_EQ(run("copy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n"),
              "        1 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "new");
}

TEST_F(ScriptRunnerTest, ExistingMapIsKeptWhenAnswerIsNo) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    // The typed "n" appears after the prompt because input echo is off in run().
    EXPECT_EQ(run("copy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n", "n\n"),
              "Overwrite " + destination_ + "? (Yes/No/All): n\n" + "        0 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "old");
}

TEST_F(ScriptRunnerTest, ExistingMapIsKeptWhenInputEnds) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    // When input ends, the runner takes it as no: the prompt is followed by a bare line end and
    // nothing is copied.
    EXPECT_EQ(run("copy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n", ""),
              "Overwrite " + destination_ + "? (Yes/No/All): \n" + "        0 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "old");
}

TEST_F(ScriptRunnerTest, ExistingMapIsReplacedAfterEachFormOfYes) {
    // Both files are rewritten on every pass. The answers show that case is ignored, that "a" or
    // "All" counts as yes, and that blanks and a trailing CR around "y" are trimmed.
    for (const char* yes : {"y", "Yes", "a", "ALL", " y \r"}) {
        SCOPED_TRACE(yes);
        writeFile(source_, "new");
        writeFile(destination_, "old");
        run("copy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n", std::string(yes) + "\n");
        EXPECT_EQ(readBytes(destination_), "new");
    }
}

TEST_F(ScriptRunnerTest, UnclearAnswerAsksAgain) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    const std::string prompt = "Overwrite " + destination_ + "? (Yes/No/All): ";
    // Both "maybe" and the empty line bring the prompt back, so three prompts appear before "y" is
    // accepted.
    EXPECT_EQ(run("copy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n", "maybe\n\ny\n"),
              prompt + "maybe\n" + prompt + "\n" + prompt + "y\n" + "        1 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "new");
}

TEST_F(ScriptRunnerTest, ReplacementLeavesNoTemporaryFileAndKeepsPermissions) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    ASSERT_EQ(chmod(destination_.c_str(), 0640), 0);
    run("copy /y \"" + source_ + "\" \"" + destination_ + "\"\r\n");
    // Only the two original names may remain, so whatever file the replacement used along the way
    // has to be gone.
    EXPECT_EQ(namesIn(folder_.path()), (std::set<std::string>{"converted.map", "my map.map"}));
    struct stat info {};
    ASSERT_EQ(stat(destination_.c_str(), &info), 0);
    // Masking with 07777 keeps the permission and special bits and drops the file type, so 0640
    // must survive the replacement.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(ScriptRunnerTest, PercentInPathsIsWrittenDoubled) {
    const std::string percentFolder = folder_ / "100%";
    std::filesystem::create_directory(percentFolder);
    writeFile(percentFolder + "/x.bsp", "map");
    // The script writes "100%%" and "50%%", and the files that must be used are "100%" and
    // "50%.bsp". The del succeeds silently, so only the copy line appears.
    EXPECT_EQ(
        run("copy /y \"" + folder_.path().string() + "/100%%/x.bsp\" \"" + folder_.path().string() +
            "/50%%.bsp\"\r\n" + "del \"" + folder_.path().string() + "/100%%/x.bsp\"\r\n"),
        "        1 file(s) copied.\n");
    EXPECT_EQ(readBytes(folder_ / "50%.bsp"), "map");
    EXPECT_FALSE(std::filesystem::exists(percentFolder + "/x.bsp"));
}

TEST_F(ScriptRunnerTest, DeleteRemovesTheFileAndNamesAMissingOne) {
    writeFile(source_, "x");
    // The first del succeeds and prints nothing. The second finds nothing and names the path it
    // was given.
    EXPECT_EQ(run("del \"" + source_ + "\"\r\ndel \"" + source_ + "\"\r\n"),
              "Could Not Find " + source_ + "\n");
    EXPECT_FALSE(std::filesystem::exists(source_));
}

TEST_F(ScriptRunnerTest, PauseGoesOnWhenInputEnds) {
    // The pause prompt is followed by a line end when input is empty, and the script carries on to
    // the del.
    EXPECT_EQ(run("pause\r\ndel \"" + source_ + "\"\r\n", ""),
              "Press any key to continue . . . \n"
              "Could Not Find " +
                  source_ + "\n");
}

TEST_F(ScriptRunnerTest, PauseTakesOneKey) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    // The key pressed at the pause is not taken as the answer to the question after it.
    EXPECT_EQ(run("pause\r\ncopy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n", "yn\n"),
              "Press any key to continue . . . \n"
              "Overwrite " +
                  destination_ + "? (Yes/No/All): n\n" + "        0 file(s) copied.\n");
    // "y" was taken by the pause, so "n" answers the question and the old map stays.
    EXPECT_EQ(readBytes(destination_), "old");
}

// What one press sends, for the keys whose press sends more than one byte.
struct KeyCase {
    // Shown by SCOPED_TRACE when a case fails.
    const char* name;
    const char* bytes;
};
// Each row's bytes are sent as one press. The pause has to take all of them, or the leftover bytes
// would reach the overwrite question as an answer.
const KeyCase kLongKeys[] = {
    {"arrow up", "\x1b[A"},      {"F5", "\x1b[15~"},         {"F1", "\x1bOP"},
    {"Ctrl+arrow", "\x1b[1;5C"}, {"e acute", "\xC3\xA9"},    {"a CJK character", "\xE5\x9C\xB0"},
    {"Alt+x", "\x1bx"},          {"Enter as CR LF", "\r\n"},
};

TEST_F(ScriptRunnerTest, PauseTakesAWholeKeyWhateverItSends) {
    for (const KeyCase& key : kLongKeys) {
        SCOPED_TRACE(key.name);
        writeFile(source_, "new");
        writeFile(destination_, "old");
        // Whatever the key sends, only the "n" after it may answer, so the prompt appears once and
        // the copy is refused.
        EXPECT_EQ(run("pause\r\ncopy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n",
                      std::string(key.bytes) + "n\n"),
                  "Press any key to continue . . . \n"
                  "Overwrite " +
                      destination_ + "? (Yes/No/All): n\n" + "        0 file(s) copied.\n");
        EXPECT_EQ(readBytes(destination_), "old");
    }
}

TEST_F(ScriptRunnerTest, ProgramRunsWithItsArguments) {
    std::filesystem::create_directory(folder_ / "with blank");
    const std::string first = folder_ / "with blank/100%.txt";
    const std::string second = folder_ / "plain.txt";
    // With no startProgram set, a real program runs. Quotes, a blank in a folder name and a halved
    // "%" must all reach it intact, and a program that succeeds adds no output.
    EXPECT_EQ(
        run("touch \"" + folder_.path().string() + "/with blank/100%%.txt\" " + second + "\r\n"),
        "");
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
}

TEST_F(ScriptRunnerTest, ProgramThatCannotStartIsNamedAndTheNextLinesRun) {
    const std::string missingProgram = folder_ / "no such q3map2";
    // A program that cannot start is named with the system's reason, and the del after it still
    // runs. Only the start failure appears in the summary, so a del that finds nothing does not
    // count as a failure.
    EXPECT_EQ(run("\"" + missingProgram + "\" -convert \"x.bsp\"\r\ndel \"" + source_ + "\"\r\n"),
              "Could not start the program \"" + missingProgram +
                  "\": No such file or directory.\n" + "Could Not Find " + source_ + "\n" +
                  failureSummary({"Could not start the program \"" + missingProgram +
                                  "\": No such file or directory."}));
}

TEST_F(ScriptRunnerTest, ProgramIsGivenItsArgumentsUnchanged) {
    std::vector<std::string> started;
    std::istringstream in;
    std::ostringstream out;
    ScriptRunnerOptions options;
    options.echoCommands = false;
    // The lambda records the arguments instead of starting anything. A default ProgramEnd is
    // returned, and no output is checked here.
    options.startProgram = [&started](const std::vector<std::string>& arguments) {
        started = arguments;
        return ProgramEnd{};
    };
    ScriptRunner(in, out, options)
        .run(
            parseScript(R"(/opt/q3map2.5/q3map2 -convert -format map -v -game wolf "/x y/z.bsp")"));
    // The parsed words arrive unchanged, except that the quotes around the path with a blank are
    // gone.
    EXPECT_EQ(started, (std::vector<std::string>{"/opt/q3map2.5/q3map2", "-convert", "-format",
                                                 "map", "-v", "-game", "wolf", "/x y/z.bsp"}));
}

TEST_F(ScriptRunnerTest, MalformedLineIsReportedAndTheNextLinesRun) {
    // The syntax message replaces the malformed copy, and the del after it still runs. No summary
    // follows, so a malformed line is not listed as a failure.
    EXPECT_EQ(run("copy /y \"" + source_ + "\"\r\ndel \"" + source_ + "\"\r\n"),
              "The syntax of the command is incorrect.\n"
              "Could Not Find " +
                  source_ + "\n");
}

TEST_F(ScriptRunnerTest, GuardsAfterTheConverterRemoveWhatAFailedOneLeft) {
    struct Case {
        const char* what;
        ProgramEnd end;
        bool resultKept;
        const char* failure;  // what the runner says about it, if anything
    };
    // As these initialisers use it, ProgramEnd holds a start-failure message if the program could
    // not start, then an exit status, then a signal number.
    const Case cases[] = {
        {"success", {std::nullopt, 0, 0}, true, ""},
        {"exit status 1",
         {std::nullopt, 1, 0},
         false,
         "The conversion failed: q3map2 ended with exit status 1."},
        {"exit status 255",
         {std::nullopt, 255, 0},
         false,
         "The conversion failed: q3map2 ended with exit status 255."},
        {"killed",
         {std::nullopt, 0, SIGKILL},
         false,
         "The conversion failed: q3map2 was ended by signal 9 (Killed)."},
        {"not started",
         {"Could not start the program \"q3map2\": No such file or directory.", 0, 0},
         false,
         "Could not start the program \"q3map2\": No such file or directory."},
    };
    // The script runs the converter, then two guards that delete its result when the level is at
    // least 1 or below 0, then copies the result back after asking. Between them the guards cover
    // every level except 0.
    const std::string script =
        "q3map2 -convert \"x.bsp\"\r\n"
        "if errorlevel 1 del \"" +
        source_ +
        "\"\r\n"
        "if not errorlevel 0 del \"" +
        source_ +
        "\"\r\n"
        "copy /-y \"" +
        source_ + "\" \"" + destination_ + "\"\r\n";
    // Both files are rewritten for each case. The "y" on input lets a kept result replace the
    // destination without waiting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(source_, "truncated or good");
        writeFile(destination_, "the good map");
        std::istringstream in("y\n");
        std::ostringstream out;
        ScriptRunnerOptions options;
        options.echoCommands = false;
        options.inputIsEchoed = false;
        // c is captured by reference, which holds because the runner finishes within this pass of
        // the loop.
        options.startProgram = [&c](const std::vector<std::string>&) { return c.end; };
        ScriptRunner(in, out, options).run(parseScript(script));

        // The result survives only when the converter succeeded.
        EXPECT_EQ(std::filesystem::exists(source_), c.resultKept);
        EXPECT_EQ(readBytes(destination_), c.resultKept ? "truncated or good" : "the good map");
        if (c.resultKept) {
            EXPECT_EQ(out.str().find("did not succeed"), std::string::npos) << out.str();
        } else {
            // On failure no copy is reported. The summary then lists the converter's failure first
            // and the copy's missing-source failure second, and ends with "Nothing was copied
            // back".
            EXPECT_EQ(out.str().find("1 file(s) copied."), std::string::npos) << out.str();
            EXPECT_NE(out.str().find(failureSummary(
                          {c.failure, "Copying " + source_ + " to " + destination_ +
                                          " failed: The system cannot find the file specified."})),
                      std::string::npos)
                << out.str();
        }
    }
}

TEST_F(ScriptRunnerTest, IfExistRunsItsCommandOnlyWhenThePathExists) {
    writeFile(source_, "stale");
    // The first line deletes the stale file, and the second line sees it gone and is skipped. The
    // third line runs because the file is absent, and copies destination_ onto source_.
    const std::string script = "if exist \"" + source_ + "\" del \"" + source_ + "\"\r\n" +
                               "if exist \"" + source_ + "\" del \"" + source_ + "\"\r\n" +
                               "if not exist \"" + source_ + "\" copy /y \"" + destination_ +
                               "\" \"" + source_ + "\"\r\n";
    writeFile(destination_, "copied");
    // No "Could Not Find" from the second line: it does not run.
    EXPECT_EQ(run(script), "        1 file(s) copied.\n");
    EXPECT_EQ(readBytes(source_), "copied");
}

TEST_F(ScriptRunnerTest, CopyBackTreatsTheExistingMapAsTheInterpreterDoes) {
    const std::string target = folder_ / "target.map";
    const std::string link = folder_ / "link.map";
    // 251 'm's plus ".map" make a 255-character name, which is a common per-name limit. The runner
    // still has to find room for its temporary name.
    const std::string longName = folder_ / (std::string(251, 'm') + ".map");
    writeFile(source_, "new");

    // Read-only: kept, even for an administrator.
    writeFile(destination_, "old");
    ASSERT_EQ(chmod(destination_.c_str(), 0444), 0);
    // 44 characters are "Access is denied.\n" (18) and the 26-character count line. The summary
    // that follows is not compared.
    EXPECT_EQ(run("copy /y \"" + source_ + "\" \"" + destination_ + "\"\r\n").substr(0, 44),
              "Access is denied.\n        0 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "old");

    // A link: the file it names is replaced and the link stays a link.
    writeFile(target, "old");
    // The copy through the link must replace target and leave link a symbolic link.
    std::filesystem::create_symlink(target, link);
    run("copy /y \"" + source_ + "\" \"" + link + "\"\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(target), "new");

    // Owner, group and mode of a replaced file.
    writeFile(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0604), 0);
    // Changing the owner to arbitrary ids works only with privilege, so the owner and group are
    // checked only when this succeeds.
    const bool canChangeOwner = chown(target.c_str(), 4321, 4322) == 0;
    run("copy /y \"" + source_ + "\" \"" + target + "\"\r\n");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    if (canChangeOwner) {
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 4322u);
    }

    // A name at the file system's limit still leaves room for the temporary file.
    writeFile(longName, "old");
    EXPECT_EQ(run("copy /y \"" + source_ + "\" \"" + longName + "\"\r\n"),
              "        1 file(s) copied.\n");
    EXPECT_EQ(readBytes(longName), "new");
    // No temporary file may be left from any section.
    EXPECT_EQ(namesIn(folder_.path()),
              (std::set<std::string>{"converted.map", "my map.map", "target.map", "link.map",
                                     std::string(251, 'm') + ".map"}));
}

TEST(CopySignals, TemporaryFileIsRemovedWhenTheTerminalCloses) {
    TempFolder folder("corvane-signal");
    const std::string source = folder / "big.map";
    // 1 << 20 bytes is 1 MiB, far beyond the 1024-byte limit set in the child.
    std::ofstream(source) << std::string(1 << 20, 'x');
    const pid_t child = fork();
    if (child == 0) {
        removeTemporaryFileOnSignals();
        // The terminal closes in the middle of the copy: once the first
        // kilobyte is written, the file size limit's signal hangs up.
        struct sigaction hangUp {};
        hangUp.sa_handler = [](int) { raise(SIGHUP); };
        sigaction(SIGXFSZ, &hangUp, nullptr);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        copyByReplacement(source, folder / "my.map");
        // _exit skips the atexit handlers the child inherited from the test process. It is reached
        // only if the copy returns, which the signal check below would catch.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child has to end by SIGHUP itself, so the cleanup set up by removeTemporaryFileOnSignals
    // must let that signal end the process.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.insert(entry.path().filename().string());
    // Only the source may remain: no temporary file and no partial my.map.
    EXPECT_EQ(names, (std::set<std::string>{"big.map"}));
}

TEST(ScriptRunnerEcho, EachLineIsShownAfterTheFolderAndCdGoesToTheRoot) {
    const std::filesystem::path startFolder = std::filesystem::current_path();
    std::istringstream in;
    std::ostringstream out;
    // With default options, each shown line is echoed after a blank line and the current folder
    // followed by ">". The "@" line runs without being echoed.
    ScriptRunner(in, out).run(
        parseScript("cd\\\r\ndel \"/no/such/file\"\r\n@del \"/no/such/other\"\r\n"));
    std::filesystem::current_path(startFolder);
    EXPECT_EQ(out.str(), "\n" + startFolder.string() +
                             ">cd\\\n"
                             "\n"
                             "/>del \"/no/such/file\"\n"
                             "Could Not Find /no/such/file\n"
                             "Could Not Find /no/such/other\n");
}

TEST_F(ScriptRunnerTest, EchoAppendsItsLineAndKeepsTheStatusForTheNextTest) {
    const std::string status = folder_ / "status 100%.txt";
    const std::string quotedStatus = "\"" + std::string(folder_ / "status 100%%.txt") + "\"";
    // The copy of a missing file raises the error level, so both "if errorlevel 1" echoes run. The
    // status path is written with "%%" and used as "status 100%.txt".
    const std::string script =
        "copy /y \"/no/such.bsp\" \"" + destination_ + "\"\r\n" + "@echo map 1 begun >> " +
        quotedStatus + "\r\n" + "@if errorlevel 1 echo map 1 not copied in >> " + quotedStatus +
        "\r\n" + "@if errorlevel 1 echo still failed>>" + quotedStatus + "\r\n" +
        "echo on the screen\r\n" + "echo lost >> \"/no/such/folder/status.txt\"\r\n";
    run(script + "\r\n");
    // Each appended line ends in CR LF. The blank before ">>" is kept in "map 1 begun " but is
    // absent in "still failed".
    EXPECT_EQ(readBytes(status), "map 1 begun \r\nmap 1 not copied in \r\nstill failed\r\n");
    // Without ">>", echo writes its text on the screen.
    EXPECT_NE(run("echo on the screen\r\n").find("on the screen\n"), std::string::npos);
    // Appending into a missing folder reports the path message.
    EXPECT_NE(run("echo lost >> \"/no/such/folder/status.txt\"\r\n")
                  .find("The system cannot find the path specified."),
              std::string::npos);
}

// The runner as the terminal starts it.
class Bsp2mapRun : public testing::Test {
  protected:
    TempFolder folder_{"corvane-bsp2map-run"};
};

// If the runner read the script line by line, the cp on the first line would swap the second line
// for the replacement. The original del has to run, and the replaced path must never appear.
TEST_F(Bsp2mapRun, ScriptIsReadWholeBeforeItRuns) {
    const std::string script = folder_ / "bsp2map.bat";
    const std::string replacement = folder_ / "replacement.bat";
    // The first line overwrites the script, as a second Decompile would.
    writeFile(replacement, "del \"/replaced/line\"\r\n");
    writeFile(script,
              "cp \"" + replacement + "\" \"" + script + "\"\r\ndel \"/original/line\"\r\n");
    const ProcessResult result = runProcess({BSP2MAP_RUN_PATH, script});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.output.find("Could Not Find /original/line"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("/replaced/line"), std::string::npos) << result.output;
}

TEST_F(Bsp2mapRun, FailedLinesStillEndWithStatusZero) {
    const std::string script = folder_ / "bsp2map.bat";
    // The three lines are a program that cannot start, a del that finds nothing and a copy of a
    // missing file. The exit status stays 0.
    writeFile(script, "/no/such/program\r\ndel \"/no/such/file\"\r\ncopy /y \"/a\" \"/b\"\r\n");
    const ProcessResult result = runProcess({BSP2MAP_RUN_PATH, script});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.output.find("\"/no/such/program\""), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("Could Not Find /no/such/file"), std::string::npos);
    EXPECT_NE(result.output.find("0 file(s) copied."), std::string::npos);
}

TEST_F(Bsp2mapRun, AnswersFromAPipeAreShownAfterTheirQuestions) {
    const std::string script = folder_ / "bsp2map.bat";
    writeFile(script, "pause\r\n");
    // Input is a pipe holding "\n". The runner writes that answer itself, so the pause prompt ends
    // with a line end.
    const ProcessResult result = runProcess({BSP2MAP_RUN_PATH, script}, "\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.output.find(">pause\nPress any key to continue . . . \n"), std::string::npos)
        << result.output;
}

// Typed into the terminal the runner runs in: a key at the pause, then "n"
// and Enter at the question. Neither the rest of a long key nor what was typed
// after the key may answer the question.
TEST_F(Bsp2mapRun, AtATerminalAKeyAtThePauseNeverAnswersTheQuestionAfterIt) {
    // A real terminal sends Enter as "\r", and the one prompt count shows that no leftover byte
    // made the question repeat.
    const std::string source = folder_ / "converted.map";
    const std::string destination = folder_ / "mine.map";
    const std::string script = folder_ / "bsp2map.bat";
    writeFile(script, "pause\r\ncopy /-y \"" + source + "\" \"" + destination + "\"\r\n");
    std::vector<KeyCase> keys(std::begin(kLongKeys), std::end(kLongKeys));
    // "xyz" typed together must leave "yz" unused as well.
    keys.push_back({"x, then y and z typed ahead", "xyz"});
    for (const KeyCase& key : keys) {
        SCOPED_TRACE(key.name);
        writeFile(source, "new");
        writeFile(destination, "old");
        PseudoTerminal terminal({BSP2MAP_RUN_PATH, script});
        ASSERT_TRUE(terminal.started());
        ASSERT_TRUE(terminal.waitFor("Press any key to continue . . . ")) << terminal.screen();
        terminal.type(key.bytes);
        ASSERT_TRUE(terminal.waitFor("(Yes/No/All): ")) << terminal.screen();
        terminal.type("n\r");
        EXPECT_EQ(terminal.waitForEnd(), 0) << terminal.screen();
        EXPECT_EQ(terminal.occurrences("(Yes/No/All): "), 1) << terminal.screen();
        EXPECT_EQ(readBytes(destination), "old");
    }
}

TEST_F(Bsp2mapRun, MissingScriptIsReported) {
    // A missing script gives a nonzero status and a message that names the file.
    const ProcessResult result = runProcess({BSP2MAP_RUN_PATH, folder_ / "none.bat"});
    EXPECT_NE(result.exitStatus, 0);
    EXPECT_NE(result.output.find("none.bat"), std::string::npos) << result.output;
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ProcessRun.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "TempFolder.h"

namespace {

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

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
    std::string run(const std::string& script, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out;
        ScriptRunnerOptions options;
        options.echoCommands = false;
        options.inputIsEchoed = false;
        ScriptRunner(in, out, options).run(parseScript(script));
        return out.str();
    }

    TempFolder folder_{"corvane-runner"};
    const std::string source_ = folder_ / "converted.map";
    const std::string destination_ = folder_ / "my map.map";
};

TEST_F(ScriptRunnerTest, CopyReplacesWithoutAsking) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    EXPECT_EQ(run("copy /y \"" + source_ + "\" \"" + destination_ + "\"\r\n"),
              "        1 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "new");
}

TEST_F(ScriptRunnerTest, CopyOfMissingSourceCopiesNothing) {
    writeFile(destination_, "old");
    EXPECT_EQ(run("copy /y \"" + source_ + "\" \"" + destination_ + "\"\r\n"),
              "The system cannot find the file specified.\n"
              "        0 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "old");
}

TEST_F(ScriptRunnerTest, CopyIntoMissingFolderCopiesNothing) {
    writeFile(source_, "new");
    EXPECT_EQ(run("copy /y \"" + source_ + "\" \"" + (folder_ / "missing/x.map") + "\"\r\n"),
              "The system cannot find the path specified.\n"
              "        0 file(s) copied.\n");
}

TEST_F(ScriptRunnerTest, CopyToNewFileDoesNotAsk) {
    writeFile(source_, "new");
    EXPECT_EQ(run("copy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n"),
              "        1 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "new");
}

TEST_F(ScriptRunnerTest, ExistingMapIsKeptWhenAnswerIsNo) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    EXPECT_EQ(run("copy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n", "n\n"),
              "Overwrite " + destination_ + "? (Yes/No/All): n\n" + "        0 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "old");
}

TEST_F(ScriptRunnerTest, ExistingMapIsKeptWhenInputEnds) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    EXPECT_EQ(run("copy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n", ""),
              "Overwrite " + destination_ + "? (Yes/No/All): \n" + "        0 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "old");
}

TEST_F(ScriptRunnerTest, ExistingMapIsReplacedAfterEachFormOfYes) {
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
    EXPECT_EQ(run("copy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n", "maybe\n\ny\n"),
              prompt + "maybe\n" + prompt + "\n" + prompt + "y\n" + "        1 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "new");
}

TEST_F(ScriptRunnerTest, ReplacementLeavesNoTemporaryFileAndKeepsPermissions) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    ASSERT_EQ(chmod(destination_.c_str(), 0640), 0);
    run("copy /y \"" + source_ + "\" \"" + destination_ + "\"\r\n");
    EXPECT_EQ(namesIn(folder_.path()), (std::set<std::string>{"converted.map", "my map.map"}));
    struct stat info {};
    ASSERT_EQ(stat(destination_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(ScriptRunnerTest, PercentInPathsIsWrittenDoubled) {
    const std::string percentFolder = folder_ / "100%";
    std::filesystem::create_directory(percentFolder);
    writeFile(percentFolder + "/x.bsp", "map");
    EXPECT_EQ(
        run("copy /y \"" + folder_.path().string() + "/100%%/x.bsp\" \"" + folder_.path().string() +
            "/50%%.bsp\"\r\n" + "del \"" + folder_.path().string() + "/100%%/x.bsp\"\r\n"),
        "        1 file(s) copied.\n");
    EXPECT_EQ(readBytes(folder_ / "50%.bsp"), "map");
    EXPECT_FALSE(std::filesystem::exists(percentFolder + "/x.bsp"));
}

TEST_F(ScriptRunnerTest, DeleteRemovesTheFileAndNamesAMissingOne) {
    writeFile(source_, "x");
    EXPECT_EQ(run("del \"" + source_ + "\"\r\ndel \"" + source_ + "\"\r\n"),
              "Could Not Find " + source_ + "\n");
    EXPECT_FALSE(std::filesystem::exists(source_));
}

TEST_F(ScriptRunnerTest, PauseGoesOnWhenInputEnds) {
    EXPECT_EQ(run("pause\r\ndel \"" + source_ + "\"\r\n", ""),
              "Press any key to continue . . . \n"
              "Could Not Find " +
                  source_ + "\n");
}

TEST_F(ScriptRunnerTest, PauseWaitsForALine) {
    writeFile(source_, "new");
    writeFile(destination_, "old");
    // The line typed at the pause is not taken as the answer to the question after it.
    EXPECT_EQ(run("pause\r\ncopy /-y \"" + source_ + "\" \"" + destination_ + "\"\r\n", "y\n"),
              "Press any key to continue . . . y\n"
              "Overwrite " +
                  destination_ + "? (Yes/No/All): \n" + "        0 file(s) copied.\n");
    EXPECT_EQ(readBytes(destination_), "old");
}

TEST_F(ScriptRunnerTest, ProgramRunsWithItsArguments) {
    std::filesystem::create_directory(folder_ / "with blank");
    const std::string first = folder_ / "with blank/100%.txt";
    const std::string second = folder_ / "plain.txt";
    EXPECT_EQ(
        run("touch \"" + folder_.path().string() + "/with blank/100%%.txt\" " + second + "\r\n"),
        "");
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
}

TEST_F(ScriptRunnerTest, ProgramThatCannotStartIsNamedAndTheNextLinesRun) {
    const std::string missingProgram = folder_ / "no such q3map2";
    EXPECT_EQ(run("\"" + missingProgram + "\" -convert \"x.bsp\"\r\ndel \"" + source_ + "\"\r\n"),
              "Could not start the program \"" + missingProgram +
                  "\": No such file or directory.\n" + "Could Not Find " + source_ + "\n");
}

TEST_F(ScriptRunnerTest, ProgramIsGivenItsArgumentsUnchanged) {
    std::vector<std::string> started;
    std::istringstream in;
    std::ostringstream out;
    ScriptRunnerOptions options;
    options.echoCommands = false;
    options.startProgram = [&started](const std::vector<std::string>& arguments) {
        started = arguments;
        return std::optional<std::string>();
    };
    ScriptRunner(in, out, options)
        .run(
            parseScript(R"(/opt/q3map2.5/q3map2 -convert -format map -v -game wolf "/x y/z.bsp")"));
    EXPECT_EQ(started, (std::vector<std::string>{"/opt/q3map2.5/q3map2", "-convert", "-format",
                                                 "map", "-v", "-game", "wolf", "/x y/z.bsp"}));
}

TEST_F(ScriptRunnerTest, MalformedLineIsReportedAndTheNextLinesRun) {
    EXPECT_EQ(run("copy /y \"" + source_ + "\"\r\ndel \"" + source_ + "\"\r\n"),
              "The syntax of the command is incorrect.\n"
              "Could Not Find " +
                  source_ + "\n");
}

TEST(ScriptRunnerEcho, EachLineIsShownAfterTheFolderAndCdGoesToTheRoot) {
    const std::filesystem::path startFolder = std::filesystem::current_path();
    std::istringstream in;
    std::ostringstream out;
    ScriptRunner(in, out).run(parseScript("cd\\\r\ndel \"/no/such/file\"\r\n"));
    std::filesystem::current_path(startFolder);
    EXPECT_EQ(out.str(), "\n" + startFolder.string() +
                             ">cd\\\n"
                             "\n"
                             "/>del \"/no/such/file\"\n"
                             "Could Not Find /no/such/file\n");
}

// The runner as the terminal starts it.
class Bsp2mapRun : public testing::Test {
  protected:
    TempFolder folder_{"corvane-bsp2map-run"};
};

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
    const ProcessResult result = runProcess({BSP2MAP_RUN_PATH, script}, "\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.output.find(">pause\nPress any key to continue . . . \n"), std::string::npos)
        << result.output;
}

TEST_F(Bsp2mapRun, MissingScriptIsReported) {
    const ProcessResult result = runProcess({BSP2MAP_RUN_PATH, folder_ / "none.bat"});
    EXPECT_NE(result.exitStatus, 0);
    EXPECT_NE(result.output.find("none.bat"), std::string::npos) << result.output;
}

}  // namespace

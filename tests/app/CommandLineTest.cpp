#include <gtest/gtest.h>

#include "CommandLine.h"
#include "settings/Version.h"

namespace {

TEST(CommandLineTest, HelpListsTheOptionsAndEndsWell) {
    for (const char* asked : {"--help", "-h"}) {
        const auto answer = answerCommandLine({asked});
        ASSERT_TRUE(answer.has_value()) << asked;
        EXPECT_EQ(answer->text, R"(Usage: corvane-bsp-decompiler [OPTION]
Turns compiled Quake 3, RTCW and Enemy Territory maps (.bsp) back into map
source (.map) with q3map2. Without an option it opens its window.

  --help       show this help and exit
  --version    show the version and exit
)");
        EXPECT_FALSE(answer->isError);
        EXPECT_EQ(answer->exitCode, 0);
    }
}

TEST(CommandLineTest, VersionIsTheBuildsOwn) {
    const auto answer = answerCommandLine({"--version"});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, std::string("Corvane BSP Decompiler ") + kVersionText + "\n");
    EXPECT_EQ(kVersionText, std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
                                "." + std::to_string(kVersionRevision));
    EXPECT_EQ(answer->exitCode, 0);
}

TEST(CommandLineTest, UnknownOptionIsAUsageError) {
    const auto answer = answerCommandLine({"--verbose"});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, R"(corvane-bsp-decompiler: unknown option '--verbose'
Try 'corvane-bsp-decompiler --help'.
)");
    EXPECT_TRUE(answer->isError);
    EXPECT_EQ(answer->exitCode, 2);
}

TEST(CommandLineTest, HelpWinsOverAnUnknownOption) {
    const auto answer = answerCommandLine({"--verbose", "--help"});
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->isError);
}

// The window toolkit's own arguments, and none at all, open the windows.
TEST(CommandLineTest, WindowArgumentsOpenTheWindows) {
    const std::vector<std::vector<std::string>> kWindowCases = {
        {},
        {"-platform", "offscreen"},
        {"-style", "fusion"},
        {"--"},
    };
    for (const auto& arguments : kWindowCases) {
        EXPECT_FALSE(answerCommandLine(arguments).has_value())
            << (arguments.empty() ? "(none)" : arguments.front());
    }
}

}  // namespace

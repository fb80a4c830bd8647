// The converter check against the two real q3map2 builds in the test data, as
// people have them: a release of the long-standing tree and a build from the
// maintained fork's git tree. They are built for Linux on x86-64 and need the
// runtime libraries tests/data/converters/README.md lists (scripts/test
// installs them); elsewhere they cannot run and the test says it skips.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "ChildProcessRunner.h"
#include "TempFolder.h"
#include "converter/ConverterCheck.h"
#include "converter/ConverterProbe.h"
#include "converter/ConverterReport.h"

#if defined(__linux__) && defined(__x86_64__)

namespace {

using namespace std::chrono_literals;
using Outcome = ConverterCheck::Outcome;

// Far beyond the two checks' 5 s limits: reaching it means something hung.
constexpr auto kHangBound = 30s;

struct RealBuild {
    const char* file;
    const char* version;
    const char* line;  // what the Q3Map2 dialog shows under its path
};

const RealBuild kBuilds[] = {
    {"q3map2-2.5.17", "2.5.17", "q3map2 2.5.17: writes map"},
    // Prints "2.5.17n-git-10165e8" as its first line.
    {"q3map2-2.5.17n", "2.5.17n", "q3map2 2.5.17n: writes map, map_bp, map_220"},
};

void PrintTo(const RealBuild& build, std::ostream* out) {
    *out << build.file;
}

class RealConverterTest : public testing::TestWithParam<RealBuild> {};

INSTANTIATE_TEST_SUITE_P(Builds, RealConverterTest, testing::ValuesIn(kBuilds),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& c : name)
                                 if (c == '-' || c == '.') c = '_';
                             return name;
                         });

TEST_P(RealConverterTest, IsRecognisedWithTheFormatsItWrites) {
    const RealBuild& build = GetParam();
    const std::string q3map = testData("converters/linux-x86_64/" + std::string(build.file));
    ChildProcessRunner runner;
    std::promise<ConverterCheck> answered;  // outlives the probe
    {
        ConverterProbe probe(runner);
        probe.start(q3map, [&answered](const ConverterCheck& check) { answered.set_value(check); });
        auto future = answered.get_future();
        ASSERT_EQ(future.wait_for(kHangBound), std::future_status::ready);
        const ConverterCheck check = future.get();
        ASSERT_EQ(check.outcome, Outcome::Usable)
            << converterReportText(check)
            << "\n(the builds need: apt-get install libglib2.0-0 libxml2 libpng16-16 "
               "libjpeg62-turbo libassimp5 libminizip1)";
        ASSERT_TRUE(check.version);
        EXPECT_EQ(check.version->text, build.version);
        EXPECT_EQ(converterReportText(check), build.line);
        EXPECT_FALSE(isConverterWarning(check));
    }
}

}  // namespace

#else

TEST(RealConverterTest, NeedsLinuxOnX86_64) {
    GTEST_SKIP() << "the real q3map2 builds in tests/data/converters run on Linux x86-64 only";
}

#endif

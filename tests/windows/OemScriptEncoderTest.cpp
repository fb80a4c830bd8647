#include <gtest/gtest.h>
#include <windows.h>

#include "OemScriptEncoder.h"

namespace {

// The expected bytes depend on the console's code page; the prefix the tests
// run in uses 437 (United States) or 850 (Western Europe), where these agree.
TEST(OemScriptEncoder, WritesTheConsolesCodePage) {
    const UINT codePage = GetOEMCP();
    if (codePage != 437 && codePage != 850) GTEST_SKIP() << "OEM code page " << codePage;
    const OemScriptEncoder encoder;
    struct Case {
        const char* utf8;
        const char* expected;
    };
    const Case cases[] = {
        {R"(copy /y "C:\maps\a.bsp" "C:\q3\a.bsp")", R"(copy /y "C:\maps\a.bsp" "C:\q3\a.bsp")"},
        {"C:\\Spiele\\\xC3\xA9t\xC3\xA9.bsp", "C:\\Spiele\\\x82t\x82.bsp"},  // é is 0x82 in both
        {"C:\\\xC3\x9F", "C:\\\xE1"},                                        // ß
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> encoded = encoder.encode(c.utf8);
        ASSERT_TRUE(encoded.has_value()) << c.utf8;
        EXPECT_EQ(*encoded, c.expected) << c.utf8;
    }
}

// A character the console cannot show would become "?" or a look-alike, and
// the script would name a file that does not exist.
TEST(OemScriptEncoder, RefusesWhatTheCodePageCannotHold) {
    if (GetOEMCP() == CP_UTF8) GTEST_SKIP() << "the console reads UTF-8";
    const OemScriptEncoder encoder;
    for (const char* utf8 : {"C:\\\xE5\x9C\xB0\xE5\x9B\xBE.bsp",  // CJK
                             "C:\\\xC5\x81\xC3\xB3"
                             "d\xC5\xBA",  // Łódź: no best-fit "L"
                             "\xFF\xFE"
                             " not UTF-8"}) {
        EXPECT_FALSE(encoder.encode(utf8).has_value()) << utf8;
    }
}

}  // namespace

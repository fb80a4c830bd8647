/*
 * Checks the lines of the conversion script. The tests cover how the converter path is quoted, how
 * percent signs are doubled in every path, and which characters make a path unfit to be written
 * into the script.
 */
#include <gtest/gtest.h>

#include "ConversionScript.h"

namespace {

// The other four paths have no spaces or special characters, so only the converter path can change
// the program line.
ScriptPaths pathsWithConverter(const std::string& q3map) {
    return {"/maps/m.bsp", "/q/m.bsp", q3map, "/q/m_converted.map", "/maps/m.map"};
}

TEST(ConversionScript, ConverterPathIsQuotedOnlyWhereTheInterpreterWouldSplitIt) {
    struct Case {
        const char* q3map;
        const char* program;
    };
    // A space, a parenthesis or any of & | < > ^ makes quotes needed; '%' is doubled whether or
    // not the path is quoted.
    const Case cases[] = {
        {R"(C:\tools\q3map2\q3map2.exe)", R"(C:\tools\q3map2\q3map2.exe)"},
        {R"(C:\Program Files\q3map2\q3map2.exe)", R"("C:\Program Files\q3map2\q3map2.exe")"},
        {R"(C:\tools(x86)\q3map2.exe)", R"("C:\tools(x86)\q3map2.exe")"},
        {R"(C:\a&b\q3map2.exe)", R"("C:\a&b\q3map2.exe")"},
        {"/opt/a|b/q3map2", R"("/opt/a|b/q3map2")"},
        {"/opt/<x>/q3map2", R"("/opt/<x>/q3map2")"},
        {"/opt/a^b/q3map2", R"("/opt/a^b/q3map2")"},
        {"/opt/100%/q3map2", "/opt/100%%/q3map2"},
        {"/opt/100% done/q3map2", R"("/opt/100%% done/q3map2")"},
    };
    for (const Case& c : cases) {
        const auto lines = conversionScriptLines(pathsWithConverter(c.q3map), " -v ", false);
        // lines[3] is the program line, which comes after "cd\", the copy and the conditional
        // delete, as the full script in the next test shows.
        EXPECT_EQ(lines[3], std::string(c.program) + R"( -v "/q/m.bsp")");
    }
}

TEST(ConversionScript, PercentSignsAreDoubledInEveryPath) {
    const ScriptPaths paths{"/maps/100%/m.bsp", "/q%x/m.bsp", "/q%x/q3map2", "/q%x/m_converted.map",
                            "/maps/100%/m.map"};
    // Doubling reaches paths inside quotes too, and every line ends in CR LF; the converter path
    // stays unquoted because it has no space or special character.
    EXPECT_EQ(scriptText(conversionScriptLines(paths, " -v ", false)),
              "cd\\\r\n"
              R"(copy /y "/maps/100%%/m.bsp" "/q%%x/m.bsp")"
              "\r\n"
              R"(if exist "/q%%x/m_converted.map" del "/q%%x/m_converted.map")"
              "\r\n"
              R"(/q%%x/q3map2 -v "/q%%x/m.bsp")"
              "\r\n"
              R"(if errorlevel 1 del "/q%%x/m_converted.map")"
              "\r\n"
              R"(if not errorlevel 0 del "/q%%x/m_converted.map")"
              "\r\n"
              R"(del "/q%%x/m.bsp")"
              "\r\n"
              R"(copy /-y "/q%%x/m_converted.map" "/maps/100%%/m.map")"
              "\r\n"
              R"(del "/q%%x/m_converted.map")"
              "\r\n");
}

TEST(ConversionScript, QuotesAndControlCharactersCannotBeCarried) {
    for (const char* bad : {"a\"b", "a\nb", "a\rb", "a\tb",
                            "a\x1b"
                            "b",
                            "a\x7f"
                            "b"})
        EXPECT_TRUE(isUnsafeInScript(bad)) << bad;
    // Spaces, parentheses, '&', '%' and letters beyond ASCII are all allowed, since quoting and
    // doubling can carry them.
    for (const char* good : {R"(C:\Program Files (x86)\a&b.bsp)", "/maps/100%/ünïcode é.bsp"})
        EXPECT_FALSE(isUnsafeInScript(good)) << good;
}

}  // namespace

#include <gtest/gtest.h>

#include "script/ConversionScript.h"

namespace {

ScriptPaths pathsWithConverter(const std::string& q3map) {
    return {"/maps/m.bsp", "/q/m.bsp", q3map, "/q/m_converted.map", "/maps/m.map"};
}

TEST(ConversionScript, ConverterPathIsQuotedOnlyWhereTheInterpreterWouldSplitIt) {
    struct Case {
        const char* q3map;
        const char* program;
    };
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
        EXPECT_EQ(lines[3], std::string(c.program) + R"( -v "/q/m.bsp")");
    }
}

TEST(ConversionScript, PercentSignsAreDoubledInEveryPath) {
    const ScriptPaths paths{"/maps/100%/m.bsp", "/q%x/m.bsp", "/q%x/q3map2", "/q%x/m_converted.map",
                            "/maps/100%/m.map"};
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
    for (const char* good : {R"(C:\Program Files (x86)\a&b.bsp)", "/maps/100%/ünïcode é.bsp"})
        EXPECT_FALSE(isUnsafeInScript(good)) << good;
}

// A script written out one line to a line, as the interpreter reads it.
std::string withCrLf(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

TEST(BatchScript, EachMapInTurnWithItsOwnGuardsAndOnePauseAtTheEnd) {
    ScriptPaths first{"/maps/a.bsp", "/q/a.bsp", "/q/q3map2", "/q/a_converted.map", "/maps/a.map"};
    ScriptPaths second{"/q/b.bsp", "/q/b.bsp", "/q/q3map2", "/q/b_converted.map", "/q/b.map"};
    second.mapIsWorkingCopy = true;
    EXPECT_EQ(scriptText(batchScriptLines({first, second}, " -v ", true, "/q/status.txt")),
              withCrLf(R"(cd\
@echo map 1 begun >> "/q/status.txt"
copy /y "/maps/a.bsp" "/q/a.bsp"
@if errorlevel 1 echo map 1 not copied in >> "/q/status.txt"
if exist "/q/a_converted.map" del "/q/a_converted.map"
/q/q3map2 -v "/q/a.bsp"
@if errorlevel 1 echo map 1 converter failed >> "/q/status.txt"
@if not errorlevel 0 echo map 1 converter failed >> "/q/status.txt"
if errorlevel 1 del "/q/a_converted.map"
if not errorlevel 0 del "/q/a_converted.map"
del "/q/a.bsp"
@if not exist "/q/a_converted.map" echo map 1 no result >> "/q/status.txt"
copy /-y "/q/a_converted.map" "/maps/a.map"
@if errorlevel 1 echo map 1 not copied back >> "/q/status.txt"
del "/q/a_converted.map"
@echo map 1 ended >> "/q/status.txt"
@echo map 2 begun >> "/q/status.txt"
if exist "/q/b_converted.map" del "/q/b_converted.map"
/q/q3map2 -v "/q/b.bsp"
@if errorlevel 1 echo map 2 converter failed >> "/q/status.txt"
@if not errorlevel 0 echo map 2 converter failed >> "/q/status.txt"
if errorlevel 1 del "/q/b_converted.map"
if not errorlevel 0 del "/q/b_converted.map"
@if not exist "/q/b_converted.map" echo map 2 no result >> "/q/status.txt"
copy /-y "/q/b_converted.map" "/q/b.map"
@if errorlevel 1 echo map 2 not copied back >> "/q/status.txt"
del "/q/b_converted.map"
@echo map 2 ended >> "/q/status.txt"
pause
)"));
}

TEST(BatchScript, OneMapKeepsTheSingleMapScript) {
    const ScriptPaths paths = pathsWithConverter("/q/q3map2");
    EXPECT_EQ(batchScriptLines({paths}, " -v ", true, "/q/status.txt"),
              conversionScriptLines(paths, " -v ", true));
}

}  // namespace

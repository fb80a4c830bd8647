#include <gtest/gtest.h>

#include "script/ConversionScript.h"

namespace {

ScriptPaths pathsWithConverter(const std::string& q3map) {
    return {"/maps/m.bsp", "/q/m.bsp", q3map, "/q/m_converted.map", "/maps/m.map"};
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
        const auto lines =
            conversionScriptLines(pathsWithConverter(c.q3map), " -v ", false, "/q/s.txt");
        EXPECT_EQ(lines[5], "if not errorlevel 1 " + std::string(c.program) + R"( -v "/q/m.bsp")");
    }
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

// The map's steps, each followed by the line that reports it; the converter
// runs only on a map that was copied in, and a failure after the pause keeps
// the console open.
TEST(ConversionScript, WorkedExampleReportsEachStepAndStopsAfterAFailedCopyBack) {
    const ScriptPaths paths{R"(C:\et\etmain\maps\mymap.bsp)", R"(C:\tools\q3map2\mymap.bsp)",
                            R"(C:\tools\q3map2\q3map2.exe)",
                            R"(C:\tools\q3map2\mymap_converted.map)",
                            R"(C:\et\etmain\maps\mymap.map)"};
    EXPECT_EQ(scriptText(conversionScriptLines(paths, " -convert -format map -v -game et ", true,
                                               R"(C:\tools\q3map2\bsp2map-status.txt)")),
              withCrLf(R"(cd\
@echo map 1 begun >> "C:\tools\q3map2\bsp2map-status.txt"
if exist "C:\tools\q3map2\mymap_converted.map" del "C:\tools\q3map2\mymap_converted.map"
copy /y "C:\et\etmain\maps\mymap.bsp" "C:\tools\q3map2\mymap.bsp"
@if errorlevel 1 echo map 1 not copied in >> "C:\tools\q3map2\bsp2map-status.txt"
if not errorlevel 1 C:\tools\q3map2\q3map2.exe -convert -format map -v -game et "C:\tools\q3map2\mymap.bsp"
@if errorlevel 1 echo map 1 converter failed >> "C:\tools\q3map2\bsp2map-status.txt"
@if not errorlevel 0 echo map 1 converter failed >> "C:\tools\q3map2\bsp2map-status.txt"
if errorlevel 1 del "C:\tools\q3map2\mymap_converted.map"
if not errorlevel 0 del "C:\tools\q3map2\mymap_converted.map"
@if exist "C:\tools\q3map2\mymap_converted.map" echo map 1 converted >> "C:\tools\q3map2\bsp2map-status.txt"
pause
del "C:\tools\q3map2\mymap.bsp"
@if not exist "C:\tools\q3map2\mymap_converted.map" echo map 1 no result >> "C:\tools\q3map2\bsp2map-status.txt"
copy /-y "C:\tools\q3map2\mymap_converted.map" "C:\et\etmain\maps\mymap.map"
@if errorlevel 1 echo map 1 not copied back >> "C:\tools\q3map2\bsp2map-status.txt"
@if errorlevel 1 if exist "C:\tools\q3map2\mymap_converted.map" pause
del "C:\tools\q3map2\mymap_converted.map"
@echo map 1 ended >> "C:\tools\q3map2\bsp2map-status.txt"
)"));
}

// Without the pause, any failure keeps the console open: the copy back
// fails too when nothing came out. Percent signs are doubled in every path.
TEST(ConversionScript, WithoutPauseAnyFailureKeepsTheConsoleOpen) {
    const ScriptPaths paths{"/maps/100%/m.bsp", "/q%x/m.bsp", "/q%x/q3map2", "/q%x/m_converted.map",
                            "/maps/100%/m.map"};
    EXPECT_EQ(scriptText(conversionScriptLines(paths, " -v ", false, "/q%x/s.txt")), withCrLf(R"(cd\
@echo map 1 begun >> "/q%%x/s.txt"
if exist "/q%%x/m_converted.map" del "/q%%x/m_converted.map"
copy /y "/maps/100%%/m.bsp" "/q%%x/m.bsp"
@if errorlevel 1 echo map 1 not copied in >> "/q%%x/s.txt"
if not errorlevel 1 /q%%x/q3map2 -v "/q%%x/m.bsp"
@if errorlevel 1 echo map 1 converter failed >> "/q%%x/s.txt"
@if not errorlevel 0 echo map 1 converter failed >> "/q%%x/s.txt"
if errorlevel 1 del "/q%%x/m_converted.map"
if not errorlevel 0 del "/q%%x/m_converted.map"
@if exist "/q%%x/m_converted.map" echo map 1 converted >> "/q%%x/s.txt"
del "/q%%x/m.bsp"
@if not exist "/q%%x/m_converted.map" echo map 1 no result >> "/q%%x/s.txt"
copy /-y "/q%%x/m_converted.map" "/maps/100%%/m.map"
@if errorlevel 1 echo map 1 not copied back >> "/q%%x/s.txt"
@if errorlevel 1 pause
del "/q%%x/m_converted.map"
@echo map 1 ended >> "/q%%x/s.txt"
)"));
}

TEST(BatchScript, EachMapInTurnWithItsOwnGuardsAndOnePauseAtTheEnd) {
    ScriptPaths first{"/maps/a.bsp", "/q/a.bsp", "/q/q3map2", "/q/a_converted.map", "/maps/a.map"};
    ScriptPaths second{"/q/b.bsp", "/q/b.bsp", "/q/q3map2", "/q/b_converted.map", "/q/b.map"};
    second.mapIsWorkingCopy = true;
    EXPECT_EQ(scriptText(batchScriptLines({first, second}, " -v ", true, "/q/status.txt")),
              withCrLf(R"(cd\
@echo map 1 begun >> "/q/status.txt"
if exist "/q/a_converted.map" del "/q/a_converted.map"
copy /y "/maps/a.bsp" "/q/a.bsp"
@if errorlevel 1 echo map 1 not copied in >> "/q/status.txt"
if not errorlevel 1 /q/q3map2 -v "/q/a.bsp"
@if errorlevel 1 echo map 1 converter failed >> "/q/status.txt"
@if not errorlevel 0 echo map 1 converter failed >> "/q/status.txt"
if errorlevel 1 del "/q/a_converted.map"
if not errorlevel 0 del "/q/a_converted.map"
@if exist "/q/a_converted.map" echo map 1 converted >> "/q/status.txt"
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
@if exist "/q/b_converted.map" echo map 2 converted >> "/q/status.txt"
@if not exist "/q/b_converted.map" echo map 2 no result >> "/q/status.txt"
copy /-y "/q/b_converted.map" "/q/b.map"
@if errorlevel 1 echo map 2 not copied back >> "/q/status.txt"
del "/q/b_converted.map"
@echo map 2 ended >> "/q/status.txt"
pause
)"));
}

TEST(BatchScript, OneMapIsTheSingleMapScript) {
    const ScriptPaths paths = pathsWithConverter("/q/q3map2");
    EXPECT_EQ(batchScriptLines({paths}, " -v ", true, "/q/status.txt"),
              conversionScriptLines(paths, " -v ", true, "/q/status.txt"));
}

}  // namespace

/*
 * Builds a batch script for the Windows command interpreter and joins its lines with CR LF. The
 * script copies a map into the converter's folder, converts it, and copies the result out beside
 * the map. Every path goes through quoted, which doubles each percent sign so the interpreter does
 * not expand it. The converter's own path is quoted only when it holds a character that would
 * split the command. Callers reject paths with isUnsafeInScript before building lines, because no
 * quoting carries those paths.
 */
#include "ConversionScript.h"

#include <algorithm>

namespace {

constexpr char kQuote = '"';
constexpr std::string_view kLineEnd = "\r\n";

// Characters that make the interpreter split the converter's path or start a
// second command when the path is written without quotes.
constexpr std::string_view kNeedsQuotes = " &|<>^()";

std::string quoted(std::string_view path) {
    // For example, C:\100%\a.bsp becomes "C:\100%%\a.bsp".
    return kQuote + escapePercent(path) + kQuote;
}

// The converter's path stays bare when that is safe, as it always was; a path
// such as C:\Program Files\q3map2\q3map2.exe must be quoted.
std::string converterProgram(std::string_view q3map) {
    // C:\Program Files\q3map2.exe holds a space and is quoted; C:\q3map2\q3map2.exe stays bare,
    // its percent signs still doubled.
    if (q3map.find_first_of(kNeedsQuotes) != std::string_view::npos) return quoted(q3map);
    return escapePercent(q3map);
}

}  // namespace

std::string escapePercent(std::string_view path) {
    std::string escaped;
    escaped.reserve(path.size());
    for (char c : path) {
        escaped += c;
        // For example, a%b becomes a%%b.
        if (c == '%') escaped += '%';
    }
    return escaped;
}

bool isUnsafeInScript(std::string_view path) {
    return std::any_of(path.begin(), path.end(), [](char c) {
        // Casting to unsigned keeps UTF-8 bytes of 0x80 and above from counting as control
        // characters; CR and LF fall below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return c == kQuote || byte < 0x20 || byte == 0x7f;
    });
}

std::vector<std::string> conversionScriptLines(const ScriptPaths& paths,
                                               const std::optional<std::string>& converterOptions,
                                               bool pause) {
    const std::string removeResult = "del " + quoted(paths.convertedPath);
    std::vector<std::string> lines;
    lines.push_back("cd\\");
    // The copy is skipped when the selected map already is the working copy, or when the working
    // copy is already there.
    if (!paths.mapIsWorkingCopy && !paths.workingCopyExtracted)
        lines.push_back("copy /y " + quoted(paths.bspPath) + " " + quoted(paths.workPath));
    // An old result is removed first, so a failed conversion leaves nothing for the later copy to
    // carry out.
    lines.push_back("if exist " + quoted(paths.convertedPath) + " " + removeResult);
    if (converterOptions) {
        // The options are joined with no spaces added, so they must carry their own leading and
        // trailing spaces.
        lines.push_back(converterProgram(paths.q3map) + *converterOptions + quoted(paths.workPath));
        // "errorlevel 1" holds for any code of 1 or more, and "not errorlevel 0" for a negative
        // code, so the two lines together drop the result on every nonzero exit.
        lines.push_back("if errorlevel 1 " + removeResult);
        lines.push_back("if not errorlevel 0 " + removeResult);
    }
    if (pause) lines.push_back("pause");
    if (!paths.mapIsWorkingCopy) lines.push_back("del " + quoted(paths.workPath));
    // /-y makes copy ask before it overwrites an existing .map.
    lines.push_back("copy /-y " + quoted(paths.convertedPath) + " " + quoted(paths.mapPath));
    lines.push_back(removeResult);
    return lines;
}

std::string scriptText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

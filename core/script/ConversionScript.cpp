#include "script/ConversionScript.h"

#include <algorithm>

namespace {

constexpr char kQuote = '"';
constexpr std::string_view kLineEnd = "\r\n";

// Characters that make the interpreter split the converter's path or start a
// second command when the path is written without quotes.
constexpr std::string_view kNeedsQuotes = " &|<>^()";

std::string quoted(std::string_view path) {
    return kQuote + escapePercent(path) + kQuote;
}

// The converter's path stays bare when that is safe, as it always was; a path
// such as C:\Program Files\q3map2\q3map2.exe must be quoted.
std::string converterProgram(std::string_view q3map) {
    if (q3map.find_first_of(kNeedsQuotes) != std::string_view::npos) return quoted(q3map);
    return escapePercent(q3map);
}

}  // namespace

std::string escapePercent(std::string_view path) {
    std::string escaped;
    escaped.reserve(path.size());
    for (char c : path) {
        escaped += c;
        if (c == '%') escaped += '%';
    }
    return escaped;
}

bool isUnsafeInScript(std::string_view path) {
    return std::any_of(path.begin(), path.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == kQuote || byte < 0x20 || byte == 0x7f;
    });
}

namespace {

// Lines that append what became of one map of a batch to the status file.
// "@" keeps them out of the console: the person reads the converter's output,
// not the bookkeeping. Each test follows the command whose status it reads at
// once, since some interpreters reset the status on "del".
class StatusReport {
  public:
    StatusReport(std::string_view statusPath, std::size_t mapNumber)
        : target_(" >> " + quoted(statusPath)), prefix_("map " + std::to_string(mapNumber) + " ") {}

    std::string always(std::string_view event) const { return "@echo " + text(event); }
    std::string onFailure(std::string_view event) const {
        return "@if errorlevel 1 echo " + text(event);
    }
    std::string onCrash(std::string_view event) const {
        return "@if not errorlevel 0 echo " + text(event);
    }
    std::string whenMissing(std::string_view path, std::string_view event) const {
        return "@if not exist " + quoted(path) + " echo " + text(event);
    }
    std::string whenPresent(std::string_view path, std::string_view event) const {
        return "@if exist " + quoted(path) + " echo " + text(event);
    }

  private:
    std::string text(std::string_view event) const {
        return prefix_ + std::string(event) + target_;
    }

    std::string target_;
    std::string prefix_;
};

// Where a map's lines stop for the person: a map converted on its own pauses
// before its copy back, as it always did, so that the converter's output can
// be read before an existing .map is asked about; the maps of a batch leave
// the pause to the end of the script.
enum class MapPause { None, BeforeCopyBack };

// One map's lines: copy in, convert, remove the copy, copy the result out,
// remove the result.
void appendMapLines(std::vector<std::string>& lines, const ScriptPaths& paths,
                    const std::optional<std::string>& converterOptions, MapPause pause,
                    bool keepFailureReadable, const StatusReport& report) {
    const std::string removeResult = "del " + quoted(paths.convertedPath);
    lines.push_back(report.always(kStatusBegun));
    // Before the copy in, so that nothing stands between the copy's status
    // and the converter that depends on it.
    lines.push_back("if exist " + quoted(paths.convertedPath) + " " + removeResult);
    const bool copiedIn = !paths.mapIsWorkingCopy && !paths.workingCopyExtracted;
    if (copiedIn) {
        lines.push_back("copy /y " + quoted(paths.bspPath) + " " + quoted(paths.workPath));
        lines.push_back(report.onFailure(kStatusNotCopiedIn));
    }
    if (converterOptions) {
        // A copy in that failed leaves no working copy of this map, or one of
        // an earlier run: the converter must not run on it.
        lines.push_back((copiedIn ? "if not errorlevel 1 " : "") + converterProgram(paths.q3map) +
                        *converterOptions + quoted(paths.workPath));
        lines.push_back(report.onFailure(kStatusConverterFailed));
        lines.push_back(report.onCrash(kStatusConverterFailed));
        lines.push_back("if errorlevel 1 " + removeResult);
        lines.push_back("if not errorlevel 0 " + removeResult);
    }
    lines.push_back(report.whenPresent(paths.convertedPath, kStatusConverted));
    if (pause == MapPause::BeforeCopyBack) lines.push_back("pause");
    if (!paths.mapIsWorkingCopy) lines.push_back("del " + quoted(paths.workPath));
    lines.push_back(report.whenMissing(paths.convertedPath, kStatusNoResult));
    lines.push_back("copy /-y " + quoted(paths.convertedPath) + " " + quoted(paths.mapPath));
    lines.push_back(report.onFailure(kStatusNotCopiedBack));
    if (keepFailureReadable) {
        // A copy back fails on its own (a read-only .map, a full disk) or
        // because nothing came out; after a pause only the first is news.
        lines.push_back(pause == MapPause::BeforeCopyBack
                            ? "@if errorlevel 1 if exist " + quoted(paths.convertedPath) + " pause"
                            : "@if errorlevel 1 pause");
    }
    lines.push_back(removeResult);
    lines.push_back(report.always(kStatusEnded));
}

}  // namespace

std::vector<std::string> conversionScriptLines(const ScriptPaths& paths,
                                               const std::optional<std::string>& converterOptions,
                                               bool pause, std::string_view statusPath) {
    std::vector<std::string> lines{"cd\\"};
    appendMapLines(lines, paths, converterOptions,
                   pause ? MapPause::BeforeCopyBack : MapPause::None, true,
                   StatusReport(statusPath, 1));
    return lines;
}

std::vector<std::string> batchScriptLines(const std::vector<ScriptPaths>& maps,
                                          const std::optional<std::string>& converterOptions,
                                          bool pause, std::string_view statusPath) {
    if (maps.size() == 1)
        return conversionScriptLines(maps.front(), converterOptions, pause, statusPath);
    std::vector<std::string> lines{"cd\\"};
    for (std::size_t i = 0; i < maps.size(); ++i)
        appendMapLines(lines, maps[i], converterOptions, MapPause::None, false,
                       StatusReport(statusPath, i + 1));
    if (pause) lines.push_back("pause");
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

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

  private:
    std::string text(std::string_view event) const {
        return prefix_ + std::string(event) + target_;
    }

    std::string target_;
    std::string prefix_;
};

// One map's lines: copy in, convert, remove the copy, copy the result out,
// remove the result. A pause here lets the person read the converter's output
// before being asked about an existing .map.
void appendMapLines(std::vector<std::string>& lines, const ScriptPaths& paths,
                    const std::optional<std::string>& converterOptions, bool pause,
                    const StatusReport* report) {
    const std::string removeResult = "del " + quoted(paths.convertedPath);
    if (report) lines.push_back(report->always(kStatusBegun));
    if (!paths.mapIsWorkingCopy && !paths.workingCopyExtracted) {
        lines.push_back("copy /y " + quoted(paths.bspPath) + " " + quoted(paths.workPath));
        if (report) lines.push_back(report->onFailure(kStatusNotCopiedIn));
    }
    lines.push_back("if exist " + quoted(paths.convertedPath) + " " + removeResult);
    if (converterOptions) {
        lines.push_back(converterProgram(paths.q3map) + *converterOptions + quoted(paths.workPath));
        if (report) {
            lines.push_back(report->onFailure(kStatusConverterFailed));
            lines.push_back(report->onCrash(kStatusConverterFailed));
        }
        lines.push_back("if errorlevel 1 " + removeResult);
        lines.push_back("if not errorlevel 0 " + removeResult);
    }
    if (pause) lines.push_back("pause");
    if (!paths.mapIsWorkingCopy) lines.push_back("del " + quoted(paths.workPath));
    if (report) lines.push_back(report->whenMissing(paths.convertedPath, kStatusNoResult));
    lines.push_back("copy /-y " + quoted(paths.convertedPath) + " " + quoted(paths.mapPath));
    if (report) lines.push_back(report->onFailure(kStatusNotCopiedBack));
    lines.push_back(removeResult);
    if (report) lines.push_back(report->always(kStatusEnded));
}

}  // namespace

std::vector<std::string> conversionScriptLines(const ScriptPaths& paths,
                                               const std::optional<std::string>& converterOptions,
                                               bool pause) {
    std::vector<std::string> lines{"cd\\"};
    appendMapLines(lines, paths, converterOptions, pause, nullptr);
    return lines;
}

std::vector<std::string> batchScriptLines(const std::vector<ScriptPaths>& maps,
                                          const std::optional<std::string>& converterOptions,
                                          bool pause, std::string_view statusPath) {
    if (maps.size() == 1) return conversionScriptLines(maps.front(), converterOptions, pause);
    std::vector<std::string> lines{"cd\\"};
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const StatusReport report(statusPath, i + 1);
        appendMapLines(lines, maps[i], converterOptions, false, &report);
    }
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

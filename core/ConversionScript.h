#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the conversion script is made of.
struct ScriptPaths {
    std::string bspPath;        // the selected map
    std::string workPath;       // its copy in the converter's folder
    std::string q3map;          // the converter program
    std::string convertedPath;  // the converter's result beside the working copy
    std::string mapPath;        // the .map beside the selected map
};

// The script's lines: copy in, convert (only with converter options), pause
// (only when asked), remove the copy, copy the result out, remove the result.
std::vector<std::string> conversionScriptLines(const ScriptPaths& paths,
                                               const std::optional<std::string>& converterOptions,
                                               bool pause);

// The lines as the command interpreter reads them: each one ended by CR LF.
std::string scriptText(const std::vector<std::string>& lines);

// The interpreter expands %NAME% even inside quotes; "%%" stands for one "%".
std::string escapePercent(std::string_view path);

// A path that no quoting carries into a script unchanged: one holding a double
// quote, a line break or another control character.
bool isUnsafeInScript(std::string_view path);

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
    // The selected map already lies where the working copy goes: it is
    // converted where it lies and never copied over itself or deleted.
    bool mapIsWorkingCopy = false;
    // The working copy was put in place before the script starts (a map
    // extracted from an archive): nothing is copied in, and the copy is
    // removed at the end as always.
    bool workingCopyExtracted = false;
};

// The script's lines for one map: copy in, convert (only with converter
// options, and only when the copy in worked), pause (only when asked), remove
// the copy, copy the result out, remove the result. Guards around the
// converter make sure that only this run's successful result can reach the
// copy back: a result left by an earlier run is removed before the converter
// starts, and whatever a failed converter left is removed after it (a status
// above 0, or below 0 as Windows reports a crash). Each step's outcome is
// appended to the status file at statusPath as for a map of a batch (map 1),
// and a failure after the pause keeps the console open until a key is pressed.
std::vector<std::string> conversionScriptLines(const ScriptPaths& paths,
                                               const std::optional<std::string>& converterOptions,
                                               bool pause, std::string_view statusPath);

// The words a script appends to its status file, one line per event:
// "map N WORD". Every map has a begun and, unless the run was cut short, an
// ended; failures, and converted, lie between them.
inline constexpr std::string_view kStatusBegun = "begun";
inline constexpr std::string_view kStatusNotCopiedIn = "not copied in";
inline constexpr std::string_view kStatusConverterFailed = "converter failed";
// The converter left its result: the map now waits for the copy back, which
// may wait for a key at the pause or for an answer about an existing .map.
inline constexpr std::string_view kStatusConverted = "converted";
inline constexpr std::string_view kStatusNoResult = "no result";
inline constexpr std::string_view kStatusNotCopiedBack = "not copied back";
inline constexpr std::string_view kStatusEnded = "ended";

// Several maps in one script, converted one after another, one working copy
// at a time, each with the guards of a single map's lines; one map's failure
// never stops the next. The pause comes once, at the end. Each map's outcome
// is appended to the status file at statusPath (numbered from 1 in the order
// given), so the program learns it from a file and never from the console.
// A single map gives exactly conversionScriptLines.
std::vector<std::string> batchScriptLines(const std::vector<ScriptPaths>& maps,
                                          const std::optional<std::string>& converterOptions,
                                          bool pause, std::string_view statusPath);

// The lines as the command interpreter reads them: each one ended by CR LF.
std::string scriptText(const std::vector<std::string>& lines);

// The interpreter expands %NAME% even inside quotes; "%%" stands for one "%".
std::string escapePercent(std::string_view path);

// A path that no quoting carries into a script unchanged: one holding a double
// quote, a line break or another control character.
bool isUnsafeInScript(std::string_view path);

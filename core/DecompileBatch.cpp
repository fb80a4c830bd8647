#include "DecompileBatch.h"

#include <filesystem>

#include "BspHeader.h"
#include "ConversionScript.h"
#include "DecompileChecks.h"
#include "DecompileMessages.h"
#include "ScriptFile.h"
#include "Utf8Path.h"

namespace {

// Any mode other than the first two is named Enemy Territory; headerProblem calls this only for
// the RTCW and ET modes.
const char* gameOf(GameMode gamemode) {
    switch (gamemode) {
        case kGameQuake3:
            return "Quake 3";
        case kGameRTCW:
            return "RTCW";
        default:
            return "Enemy Territory";
    }
}

// q3map2 refuses a version 46 map with "-game wolf" or "-game et" and a
// version 47 map without them. A stored mode outside the three games is told
// once, when the script is written without the converter.
std::string headerProblem(const BspHeader& header, GameMode gamemode) {
    // An empty string means the header suits the game mode.
    switch (header.kind) {
        case BspHeader::Kind::Unreadable:
            return "cannot be read: " + header.reason;
        case BspHeader::Kind::Damaged:
            return "the map is damaged: it ends before its contents do";
        case BspHeader::Kind::OtherGame:
        case BspHeader::Kind::NotAMap:
            return describeForeignMap(header);
        case BspHeader::Kind::Quake3:
            if (gamemode == kGameRTCW || gamemode == kGameET)
                return std::string("built for Quake 3, but the game mode is ") + gameOf(gamemode);
            return {};
        case BspHeader::Kind::WolfEngine:
            if (gamemode == kGameQuake3)
                return "built for RTCW or Enemy Territory, but the game mode is Quake 3";
            return {};
    }
    // Reached only for a kind value outside the listed enumerators.
    return {};
}

std::string pathProblem(const std::string& path, const ScriptEncoder& encoder) {
    // The unsafe check comes first, so a path holding a quote gets that reason rather than the
    // encoding one.
    if (isUnsafeInScript(path)) return "its path cannot be written into the script";
    if (!encoder.encode(path)) return "its path holds characters the console cannot show";
    return {};
}

// Why one map cannot go into the script; empty when it can, with its paths.
std::string prepareMap(const ProgramState& state, const BatchMap& map, char separator,
                       const ScriptEncoder& encoder, ScriptPaths& paths) {
    // A full path is required before the file is even opened for its header.
    if (!isAbsolutePath(map.bspPath, separator)) return "its path is not a full path";
    if (std::string problem = headerProblem(readBspHeader(map.bspPath), state.gamemode);
        !problem.empty())
        return problem;
    // The working copy goes into the converter's folder under a name derived from the map's file
    // name.
    const std::string workPath =
        joinPath(state.q3mapdir, workingCopyName(fileNameOf(map.bspPath, separator)), separator);
    paths = ScriptPaths{map.bspPath, workPath, state.q3map, convertedPathOf(workPath),
                        mapPathOf(map.bspPath, separator)};
    // The converter and the script path are checked once for the whole run, in runCanStart, not
    // here for each map.
    for (const std::string* path : {&paths.bspPath, &paths.workPath, &paths.mapPath})
        if (std::string problem = pathProblem(*path, encoder); !problem.empty()) return problem;
    // SameFile means the map already sits where its copy would go, so the script neither copies it
    // in nor deletes it. A free place, or a file with the same content, lets the script copy over
    // it and delete it afterwards.
    switch (workingCopyPlace(paths.bspPath, paths.workPath)) {
        case WorkingCopyPlace::SameFile:
            paths.mapIsWorkingCopy = true;
            break;
        case WorkingCopyPlace::OtherFile:
            return "another file lies where its working copy goes: " + paths.workPath;
        case WorkingCopyPlace::Free:
        case WorkingCopyPlace::SameContent:
            break;
    }
    return {};
}

// What concerns the whole run; false when it must stop, the person told why.
bool runCanStart(const ProgramState& state, const std::string& scriptPath,
                 DecompileServices& services) {
    // The checks run in order, and only the first one that fails is reported, in a single dialog.
    if (state.q3mapdir.empty()) {
        services.dialogs.message(kNoConverterMessage, kErrorTitle);
        return false;
    }
    if (!converterWrites(state.format, state.converterFormats)) {
        services.dialogs.message(formatNotWrittenMessage(state.format), kErrorTitle);
        return false;
    }
    for (const std::string* path : {&state.q3map, &scriptPath}) {
        if (isUnsafeInScript(*path)) {
            services.dialogs.message(unsafePathMessage(*path), kErrorTitle);
            return false;
        }
        if (!services.encoder.encode(*path)) {
            services.dialogs.message(unencodablePathMessage(*path), kErrorTitle);
            return false;
        }
    }
    const char separator = services.separator;
    // The converter path may be empty, but the converter folder must be a full path.
    if (!isAbsolutePath(state.q3mapdir, separator) ||
        (!state.q3map.empty() && !isAbsolutePath(state.q3map, separator))) {
        services.dialogs.message(*relativePathProblem(state, separator), kErrorTitle);
        return false;
    }
    // The script and the status file both live in the converter folder, so a run the launcher
    // still reports there blocks a new one.
    if (services.launcher.runningIn(state.q3mapdir)) {
        services.dialogs.message(stillRunningMessage(state.q3mapdir), kErrorTitle);
        return false;
    }
    return true;
}

}  // namespace

BatchLaunch DecompileBatch(ProgramState& state, const std::vector<BatchMap>& maps, bool pauseTicked,
                           DecompileServices& services) {
    BatchLaunch launch;
    const char separator = services.separator;
    const std::string scriptPath = scriptPathIn(state.q3mapdir, separator);
    if (!runCanStart(state, scriptPath, services)) return launch;

    std::vector<ScriptPaths> scriptMaps;
    for (const BatchMap& map : maps) {
        ScriptPaths paths;
        // leftOut gets one entry for every input map, empty when the map is accepted, so its
        // indices match the input; launch.maps holds only the accepted maps.
        launch.leftOut.push_back(prepareMap(state, map, separator, services.encoder, paths));
        if (!launch.leftOut.back().empty()) continue;
        scriptMaps.push_back(paths);
        launch.maps.push_back(RunMap{map.caption, paths.mapPath, {}});
    }
    // When no map is accepted, nothing is written and launched stays false.
    if (scriptMaps.empty()) return launch;

    const std::optional<std::string> options = converterOptions(state.gamemode, state.format);
    // Without options the person is told, yet the script is still written; its lines then copy and
    // move files but run no converter.
    if (!options) services.dialogs.message(kNoGameModeMessage, kErrorTitle);

    launch.statusPath = joinPath(state.q3mapdir, kStatusFileName, separator);
    const std::string text =
        scriptText(batchScriptLines(scriptMaps, options, pauseTicked, launch.statusPath));
    // Falls back to the unencoded text when encoding fails, although every path in it was already
    // checked to encode.
    const std::string bytes = services.encoder.encode(text).value_or(text);
    if (auto failure = writeScriptFile(scriptPath, bytes)) {
        services.dialogs.message(
            failureMessage("The conversion script could not be written:", scriptPath, *failure),
            kErrorTitle);
        return launch;
    }
    // A status file left by a run that was cut short would speak for this one.
    std::error_code ignored;
    // The error code is ignored because a missing status file is the usual case.
    std::filesystem::remove(pathFromUtf8(launch.statusPath), ignored);
    // Stamps are taken before the launch, so a stamp taken after the run can show whether each
    // .map changed.
    for (RunMap& map : launch.maps) map.before = mapFileStamp(map.mapPath);
    if (auto failure = services.launcher.launch(scriptPath)) {
        services.dialogs.message(
            failureMessage("The conversion script could not be started:", scriptPath, *failure),
            kErrorTitle);
        return launch;
    }
    launch.launched = true;
    // The selection is cleared only after a successful launch; every earlier return leaves it in
    // place.
    state.bspPath.clear();
    return launch;
}

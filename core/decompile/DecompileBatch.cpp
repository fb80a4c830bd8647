/*
 * Writes and starts one conversion script for several maps. runCanStart checks what concerns the
 * whole run, and a failure there stops everything with an "Error" box. prepareMap then gives each
 * map its ScriptPaths or a reason in leftOut. Maps inside archives are extracted in picked order
 * by extractMap, and each survivor becomes a RunMap. The script is then written, the old status
 * file removed, each .map stamped and kept aside, and the script launched. Only after a successful
 * launch are extracted copies handed over and state.bspPath cleared.
 */
#include "decompile/DecompileBatch.h"

#include <filesystem>
#include <memory>

#include "archives/ArchiveMapNames.h"
#include "decompile/ArchiveWorkingCopy.h"
#include "decompile/DecompileChecks.h"
#include "decompile/DecompileMessages.h"
#include "decompile/Leftovers.h"
#include "maps/BspHeader.h"
#include "results/KeptMap.h"
#include "script/ConversionScript.h"
#include "script/ScriptFile.h"
#include "text/CaseBlind.h"
#include "text/Utf8Path.h"

namespace {

// q3map2 refuses a version 46 map with "-game wolf" or "-game et" and a
// version 47 map without them. A stored mode outside the three games is told
// once, when the script is written without the converter.
std::string headerProblem(const BspHeader& header, GameMode gamemode) {
    // A Quake 3 map is refused only under RTCW or ET, and a Wolf-engine map only under Quake 3.
    // Any other game mode lets both kinds through here.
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
                return std::string("built for Quake 3, but the game mode is ") +
                       gameModeName(gamemode);
            return {};
        case BspHeader::Kind::WolfEngine:
            if (gamemode == kGameQuake3)
                return "built for RTCW or Enemy Territory, but the game mode is Quake 3";
            return {};
    }
    // Reached only for a kind outside the listed enumerators, which counts as no problem.
    return {};
}

std::string pathProblem(const std::string& path, const ScriptEncoder& encoder) {
    if (isUnsafeInScript(path)) return "its path cannot be written into the script";
    // An empty result from encode means the console code page lacks a character of the path.
    if (!encoder.encode(path)) return "its path holds characters the console cannot show";
    return {};
}

bool fromArchive(const BatchMap& map) {
    return !map.archiveEntry.empty();
}

// Why one map cannot go into the script; empty when it can, with its paths.
// A map inside an archive is checked once it has been extracted.
std::string prepareMap(const ProgramState& state, const BatchMap& map, char separator,
                       const ScriptEncoder& encoder, ScriptPaths& paths) {
    // This runs before any header is read, so a relative path is never opened.
    if (!isAbsolutePath(map.bspPath, separator)) return "its path is not a full path";
    if (!fromArchive(map)) {
        if (std::string problem = headerProblem(readBspHeader(map.bspPath), state.gamemode);
            !problem.empty())
            return problem;
    }
    const std::string title =
        fromArchive(map) ? archiveMapTitle(map.archiveEntry) : fileNameOf(map.bspPath, separator);
    const std::string workPath = joinPath(state.q3mapdir, workingCopyName(title), separator);
    // An archive map has no bspPath in the script, because the script never copies from an
    // archive. Its .map path comes from the archive entry instead of the file name.
    paths = ScriptPaths{fromArchive(map) ? std::string() : map.bspPath, workPath, state.q3map,
                        convertedPathOf(workPath),
                        fromArchive(map) ? map.archiveMapPath : mapPathOf(map.bspPath, separator)};
    // q3map and the script path are the same for every map, so runCanStart checks them once.
    for (const std::string* path : {&paths.bspPath, &paths.workPath, &paths.mapPath})
        if (std::string problem = pathProblem(*path, encoder); !problem.empty()) return problem;
    // An archive map's working copy is not compared here. extract does that once the file exists,
    // and workingCopyExtracted tells the script the copy is already in place.
    if (fromArchive(map)) {
        paths.workingCopyExtracted = true;
        return {};
    }
    // SameFile means the picked map already lies in the converter's folder and is converted where
    // it lies. Free and SameContent let the script copy it.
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

// Extracts a map inside an archive into its working copy and checks it there;
// why not, or empty. An extracted copy lies in the converter's folder until
// its turn comes, so no other map of the run may use the same name.
std::string extractMap(const ProgramState& state, const BatchMap& map, const ScriptPaths& paths,
                       const std::vector<ScriptPaths>& others, ExtractedWorkingCopy& extracted) {
    // Names are compared blind to ASCII case, so "Base.bsp" and "base.bsp" clash. `others` holds
    // this map too, so it is skipped by address.
    const std::string workName = asciiLowered(paths.workPath);
    for (const ScriptPaths& other : others)
        if (&other != &paths && asciiLowered(other.workPath) == workName)
            return "another map of this run has the same name: decompile it on its own";
    // A copy, so the caller's selection fields are left unchanged.
    ProgramState source = state;
    source.bspPath = map.bspPath;
    source.archiveEntry = map.archiveEntry;
    source.workPath = paths.workPath;
    if (auto failure = extracted.extract(source)) return *failure;
    // The header is read from the extracted file, since the archive itself is no map.
    return headerProblem(readBspHeader(paths.workPath), state.gamemode);
}

// What concerns the whole run; false when it must stop, the person told why.
bool runCanStart(const ProgramState& state, const std::string& scriptPath,
                 DecompileServices& services) {
    // The checks run in this order, and the first one that fails shows one box and stops the run.
    if (state.q3mapdir.empty()) {
        services.dialogs.message(kNoConverterMessage, kErrorTitle);
        return false;
    }
    if (!converterWrites(state.format, state.converterFormats)) {
        services.dialogs.message(formatNotWrittenMessage(state.format), kErrorTitle);
        return false;
    }
    if (auto problem = scriptPathProblem({&state.q3map, &scriptPath}, services.encoder)) {
        services.dialogs.message(*problem, kErrorTitle);
        return false;
    }
    const char separator = services.separator;
    // An empty q3map passes here. Only a chosen but relative one is refused.
    if (!isAbsolutePath(state.q3mapdir, separator) ||
        (!state.q3map.empty() && !isAbsolutePath(state.q3map, separator))) {
        services.dialogs.message(*relativePathProblem(state, separator), kErrorTitle);
        return false;
    }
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

    // prepared and leftOut are indexed like maps.
    std::vector<ScriptPaths> prepared(maps.size());
    launch.leftOut.resize(maps.size());
    for (std::size_t i = 0; i < maps.size(); ++i)
        launch.leftOut[i] = prepareMap(state, maps[i], separator, services.encoder, prepared[i]);
    // candidates holds copies of the accepted paths, in picked order, so extractMap can compare
    // names across the run.
    std::vector<ScriptPaths> candidates;
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (launch.leftOut[i].empty()) candidates.push_back(prepared[i]);

    std::vector<ScriptPaths> scriptMaps;
    std::vector<std::unique_ptr<ExtractedWorkingCopy>> extracted;
    // `candidate` advances only for maps with an empty reason, the same filter that filled
    // candidates, so it stays in step with i.
    for (std::size_t i = 0, candidate = 0; i < maps.size(); ++i) {
        if (!launch.leftOut[i].empty()) continue;
        const ScriptPaths& paths = candidates[candidate++];
        if (fromArchive(maps[i])) {
            // The copies are neither copyable nor movable, so they live behind unique_ptr for the
            // vector to grow.
            extracted.push_back(std::make_unique<ExtractedWorkingCopy>());
            launch.leftOut[i] = extractMap(state, maps[i], paths, candidates, *extracted.back());
            if (!launch.leftOut[i].empty()) {
                // Destroying the copy removes any file it extracted.
                extracted.pop_back();
                continue;
            }
        }
        scriptMaps.push_back(paths);
        // `before` stays empty until the script is written.
        RunMap map{maps[i].caption, paths.mapPath, {}, filesTheScriptMakes(paths), maps[i].bspPath};
        if (fromArchive(maps[i])) {
            map.archiveEntry = maps[i].archiveEntry;
            // back() is this map's copy, pushed above.
            map.archiveStamp = extracted.back()->stamp();
        }
        launch.maps.push_back(std::move(map));
    }
    // With every map left out, nothing is written and `launched` stays false.
    if (scriptMaps.empty()) return launch;

    const std::optional<std::string> options = converterOptions(state.gamemode, state.format);
    // A missing game mode is told, yet the script is still written with no options.
    if (!options) services.dialogs.message(kNoGameModeMessage, kErrorTitle);

    launch.statusPath = statusPathIn(state.q3mapdir, separator);
    const std::string text =
        scriptText(batchScriptLines(scriptMaps, options, pauseTicked, launch.statusPath));
    // When encoding fails, the UTF-8 text is written as it is.
    const std::string bytes = services.encoder.encode(text).value_or(text);
    if (auto failure = writeScriptFile(scriptPath, bytes)) {
        services.dialogs.message(
            failureMessage("The conversion script could not be written:", scriptPath, *failure),
            kErrorTitle);
        return launch;
    }
    // A status file left by a run that was cut short would speak for this one.
    std::error_code ignored;
    std::filesystem::remove(pathFromUtf8(launch.statusPath), ignored);
    for (RunMap& map : launch.maps) {
        // Stamps and kept copies are taken after the script is written and just before launch, so
        // the results compare against the files as the script found them.
        map.before = mapFileStamp(map.mapPath);
        map.keptCopy = keepMapAside(map.mapPath);
    }
    if (auto failure = services.launcher.launch(scriptPath)) {
        // After a failed launch the kept copies are dropped. The extracted copies are removed when
        // `extracted` goes out of scope.
        for (const RunMap& map : launch.maps) dropKeptMap(map.keptCopy);
        services.dialogs.message(
            failureMessage("The conversion script could not be started:", scriptPath, *failure),
            kErrorTitle);
        return launch;
    }
    // Handing over keeps each destructor from deleting a file the script still needs.
    for (auto& copy : extracted) copy->handOver();
    launch.launched = true;
    state.bspPath.clear();
    return launch;
}

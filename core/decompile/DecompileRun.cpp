#include "decompile/DecompileRun.h"

#include <filesystem>
#include <initializer_list>

#include "archives/ArchiveMapNames.h"
#include "decompile/ArchiveWorkingCopy.h"
#include "decompile/DecompileChecks.h"
#include "decompile/DecompileMessages.h"
#include "decompile/Leftovers.h"
#include "decompile/MapGameCheck.h"
#include "decompile/MapSelection.h"
#include "results/KeptMap.h"
#include "script/ConversionScript.h"
#include "script/ScriptFile.h"
#include "text/Utf8Path.h"

namespace {

std::string bspTitleOf(const ProgramState& state, const WindowInputs& inputs, char separator) {
    if (isArchiveSelection(state)) return archiveMapTitle(state.archiveEntry);
    return state.pickedByBrowse ? inputs.chooserFileTitle : fileNameOf(state.bspPath, separator);
}

std::string mapPathFor(const ProgramState& state, char separator) {
    return isArchiveSelection(state) ? state.archiveMapPath : mapPathOf(state.bspPath, separator);
}

std::string archiveMapShownName(const ProgramState& state) {
    return state.bspPath + ": " + state.archiveEntry;
}

}  // namespace

std::optional<LaunchedRun> DecompileRun(ProgramState& state, const WindowInputs& inputs,
                                        DecompileServices& services) {
    if (state.bspPath.empty()) {
        services.dialogs.message(kNoSelectionMessage, kErrorTitle);
        return std::nullopt;
    }
    // Without a converter folder the script and the copy of the map would land
    // in the root of the drive.
    if (state.q3mapdir.empty()) {
        services.dialogs.message(kNoConverterMessage, kErrorTitle);
        return std::nullopt;
    }
    // A converter that does not know a format writes something else and still succeeds.
    if (!converterWrites(state.format, state.converterFormats)) {
        services.dialogs.message(formatNotWrittenMessage(state.format), kErrorTitle);
        return std::nullopt;
    }
    const bool fromArchive = isArchiveSelection(state);
    // A map inside an archive is checked once it has been extracted.
    if (!fromArchive && !mapFitsGameMode(state.bspPath, state.bspPath, state, services))
        return std::nullopt;

    const char separator = services.separator;
    state.bspTitle = bspTitleOf(state, inputs, separator);
    state.workPath = joinPath(state.q3mapdir, workingCopyName(state.bspTitle), separator);

    // An archive never appears in the script: the map inside it is extracted
    // by the program.
    ScriptPaths paths{fromArchive ? std::string() : state.bspPath, state.workPath, state.q3map,
                      convertedPathOf(state.workPath), mapPathFor(state, separator)};
    const std::string scriptPath = scriptPathIn(state.q3mapdir, separator);
    // Every path that ends up in the script or names it must survive the trip
    // through the command interpreter unchanged.
    if (auto problem = scriptPathProblem(
            {&paths.q3map, &paths.bspPath, &paths.workPath, &paths.mapPath, &scriptPath},
            services.encoder)) {
        services.dialogs.message(*problem, kErrorTitle);
        return std::nullopt;
    }
    if (auto problem = relativePathProblem(state, separator)) {
        services.dialogs.message(*problem, kErrorTitle);
        return std::nullopt;
    }
    // Its script is read while it runs: rewriting it would run this decompile
    // twice and the earlier one never.
    if (services.launcher.runningIn(state.q3mapdir)) {
        services.dialogs.message(stillRunningMessage(state.q3mapdir), kErrorTitle);
        return std::nullopt;
    }

    ExtractedWorkingCopy extracted;
    if (fromArchive) {
        if (auto failure = extracted.extract(state)) {
            services.dialogs.message(*failure, kErrorTitle);
            return std::nullopt;
        }
        if (!mapFitsGameMode(state.workPath, archiveMapShownName(state), state, services))
            return std::nullopt;
        paths.workingCopyExtracted = true;
    } else {
        switch (workingCopyPlace(state.bspPath, state.workPath)) {
            case WorkingCopyPlace::SameFile:
                paths.mapIsWorkingCopy = true;
                break;
            case WorkingCopyPlace::OtherFile:
                services.dialogs.message(otherFileInTheWayMessage(state.workPath), kErrorTitle);
                return std::nullopt;
            case WorkingCopyPlace::Free:
            case WorkingCopyPlace::SameContent:
                break;
        }
    }

    const std::optional<std::string> options = converterOptions(state.gamemode, state.format);
    if (!options) services.dialogs.message(kNoGameModeMessage, kErrorTitle);

    const std::string statusPath = statusPathIn(state.q3mapdir, separator);
    const std::string text =
        scriptText(conversionScriptLines(paths, options, inputs.pauseTicked, statusPath));
    // Each path was checked above, and the lines add only ASCII to them.
    const std::string bytes = services.encoder.encode(text).value_or(text);
    if (auto failure = writeScriptFile(scriptPath, bytes)) {
        services.dialogs.message(
            failureMessage("The conversion script could not be written:", scriptPath, *failure),
            kErrorTitle);
        return std::nullopt;
    }
    // A status file left by a run that was cut short would speak for this one.
    std::error_code ignored;
    std::filesystem::remove(pathFromUtf8(statusPath), ignored);
    RunMap map{"",
               paths.mapPath,
               mapFileStamp(paths.mapPath),
               filesTheScriptMakes(paths),
               state.bspPath,
               keepMapAside(paths.mapPath),
               state.archiveEntry,
               extracted.stamp()};
    if (auto failure = services.launcher.launch(scriptPath)) {
        dropKeptMap(map.keptCopy);
        services.dialogs.message(
            failureMessage("The conversion script could not be started:", scriptPath, *failure),
            kErrorTitle);
        return std::nullopt;
    }
    extracted.handOver();
    clearSelection(state);
    return LaunchedRun{{std::move(map)}, statusPath};
}

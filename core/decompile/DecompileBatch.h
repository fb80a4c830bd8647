#pragma once

#include <string>
#include <vector>

#include "decompile/DecompileRun.h"
#include "results/RunResults.h"

// One of the maps picked for a decompile of several.
struct BatchMap {
    std::string bspPath;  // the map, or the .pk3 holding it
    std::string caption;  // how the results list names it
    // For a map inside an archive: its name there and the .map it becomes.
    std::string archiveEntry = {};
    std::string archiveMapPath = {};
};

// What a decompile of several maps started.
struct BatchLaunch {
    bool launched = false;
    // One per map picked: empty for a map the script converts, otherwise why
    // it was left out before the script was written.
    std::vector<std::string> leftOut;
    // The maps the script converts, in the picked order.
    std::vector<RunMap> maps;
    std::string statusPath;  // the file the script reports each map's progress in
};

// Writes one bsp2map.bat that converts every map in turn and starts it. What
// concerns the whole run (no converter folder, a format the converter does
// not write, a decompile still running there, a script that cannot be
// written or started) stops it with an "Error" box, as for one map; a map
// that cannot be converted (damaged, of another game mode, a path the
// script cannot carry, another file where its working copy goes) is left out
// with its reason and the others go on. A map inside an archive is
// extracted into the converter's folder before the script starts, so its
// working copy must not share its name with another map of the run.
BatchLaunch DecompileBatch(ProgramState& state, const std::vector<BatchMap>& maps, bool pauseTicked,
                           DecompileServices& services);

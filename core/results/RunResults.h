#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "archives/Pk3Archive.h"
#include "maps/MapCounts.h"
#include "results/MapOutcome.h"

// One map of a launched run.
struct RunMap {
    std::string caption;  // how the results list names the map
    std::string mapPath;  // the .map the run writes
    MapFileStamp before;  // that .map when the run was launched
    // Files this run makes in the converter's folder, which its script
    // removes as it goes; see filesTheScriptMakes.
    std::vector<std::string> madeFiles = {};
    // The map the .map is made from, to check the .map against, or the
    // archive that holds it; empty when there is nothing to check against.
    std::string bspPath = {};
    // A copy of the .map as it was before the run, kept until the run's
    // result has been checked; empty when there was none (see KeptMap.h).
    std::string keptCopy = {};
    // For a map inside an archive: its name there, and the stamp of the bytes
    // extracted for the run. Its working copy is gone by the time the .map is
    // checked, so the check reads the map out of the archive again.
    std::string archiveEntry = {};
    ArchiveEntryStamp archiveStamp = {};
};

// What the check of a .map a run wrote found, in the row's words.
struct WrittenCheck {
    std::string state;    // the row's first cell: "written", "mended", "damaged", ...
    std::string text;     // the verdict, the numbers first, on one line
    std::string more;     // what else it says, entity by entity, on one line
    bool broken = false;  // damaged or cut off: no .map a person can use
    bool operator==(const WrittenCheck&) const = default;
};

// Checks a .map a run wrote, mending the damage it knows; nothing when it
// cannot be checked. Runs on a background thread.
using WrittenMapCheck = std::function<std::optional<WrittenCheck>(const RunMap&)>;

// What one map has come to, with the written .map's counts.
struct MapResult {
    MapOutcome outcome;
    std::optional<MapCounts> counts;    // for a written map that could be read
    std::optional<WrittenCheck> check;  // for a written map, when it was checked
    // Where the broken result went when the .map it replaced was put back.
    std::string brokenKeptAs = {};
    bool operator==(const MapResult&) const = default;
};

// The record of one launched script, read from its files as it runs and
// when it has ended. Reading is safe from any thread: a thread that watches
// the status file and the one that learns of the script's end may read at
// once. A written .map is counted and checked once. A .map kept aside before
// the run goes back when the run broke the one that replaced it (the check
// finds it damaged or cut off, or the copy back failed half-way), and is
// dropped otherwise, as soon as the map's outcome is known.
class RunResults {
  public:
    // statusPath: the file the script appends to; empty for a single map's
    // script, which writes none.
    // check: what each written .map is checked with; none counts it only.
    RunResults(std::vector<RunMap> maps, std::string statusPath, WrittenMapCheck check = {});

    std::vector<MapResult> read(RunPhase phase);

    const std::vector<RunMap>& maps() const { return maps_; }
    const std::string& statusPath() const { return statusPath_; }

  private:
    const std::vector<RunMap> maps_;
    const std::string statusPath_;
    const WrittenMapCheck check_;
    std::mutex mutex_;
    std::vector<std::optional<MapResult>> finished_;

    MapResult settle(const RunMap& map, MapOutcome outcome, const MapFileStamp& now) const;
};

// The cells of a results row: state, map, detail.
std::vector<std::string> resultCells(const RunMap& map, const MapResult& result);

// How far a run has come: "12 of 58" maps finished.
std::string progressText(const std::vector<MapResult>& results);

// Whether every map has come to its end: written, kept or failed.
bool allFinished(const std::vector<MapResult>& results);

#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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
};

// What one map has come to, with the written .map's counts.
struct MapResult {
    MapOutcome outcome;
    std::optional<MapCounts> counts;  // for a written map that could be read
    bool operator==(const MapResult&) const = default;
};

// The record of one launched script, read from its files as it runs and
// when it has ended. Reading is safe from any thread: a thread that watches
// the status file and the one that learns of the script's end may read at
// once. A written .map is counted once.
class RunResults {
  public:
    // statusPath: the file the script appends to; empty for a single map's
    // script, which writes none.
    RunResults(std::vector<RunMap> maps, std::string statusPath);

    std::vector<MapResult> read(RunPhase phase);

    const std::vector<RunMap>& maps() const { return maps_; }
    const std::string& statusPath() const { return statusPath_; }

  private:
    const std::vector<RunMap> maps_;
    const std::string statusPath_;
    std::mutex mutex_;
    std::vector<std::optional<MapResult>> finished_;
};

// The cells of a results row: state, map, detail.
std::vector<std::string> resultCells(const RunMap& map, const MapResult& result);

// How far a run has come: "12 of 58" maps finished.
std::string progressText(const std::vector<MapResult>& results);

// Whether every map has come to its end: written, kept or failed.
bool allFinished(const std::vector<MapResult>& results);

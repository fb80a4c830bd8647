#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where one map of a decompile run stands. Converted: the converter's result
// waits for its copy back, which may wait in the console for a key or for an
// answer about an existing .map.
enum class MapState { Waiting, Converting, Converted, Written, Kept, Failed };

struct MapOutcome {
    MapState state = MapState::Waiting;
    std::string reason;  // for Failed: what went wrong, in a few words
    bool operator==(const MapOutcome&) const = default;
};

// What a .map looked like at one moment: enough to tell whether a run wrote it.
struct MapFileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // in the file system's own ticks
    bool operator==(const MapFileStamp&) const = default;
};

MapFileStamp mapFileStamp(const std::string& path);

enum class RunPhase { Running, Ended, NeverStarted };

// What is known of a run at one moment.
struct RunSnapshot {
    RunPhase phase = RunPhase::Running;
    // Whether the script appends each map's progress to a status file; a
    // script written by an earlier version for a single map did not.
    bool reportsStatus = true;
    std::string_view statusText;  // the status file as read now; empty when there is none
};

// Each map's state, from the status file and the .map files before the run
// and now; before and now hold one stamp per map, in the run's order. A map
// that ended without a failure was written when its .map is new or changed,
// kept when it is as it was (the person answered no), and failed when none is
// there. Failure reasons come from the status file, the first one winning.
std::vector<MapOutcome> mapOutcomes(const RunSnapshot& snapshot,
                                    const std::vector<MapFileStamp>& before,
                                    const std::vector<MapFileStamp>& now);

/*
 * Keeps the per-map record of one launched run and formats it as table rows. read gathers the
 * status text and fresh stamps without the lock and asks mapOutcomes for the states. Then, under
 * the mutex, it turns each newly finished outcome into a MapResult through settle and caches it in
 * finished_, so later reads return the cached result. resultCells, progressText and allFinished
 * only format or summarise the vector read returns.
 */
#include "results/RunResults.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "results/KeptMap.h"
#include "text/Utf8Path.h"

namespace {

bool isFinished(MapState state) {
    return state == MapState::Written || state == MapState::Kept || state == MapState::Failed;
}

// An empty path means the run writes no status file; a file not yet created reads as empty text.
std::string readStatusFile(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

constexpr const char* kWaitingInConsole = "waiting in the console for a key or an answer";

// For example, counted(1, "brush", "brushes") gives "1 brush", while 3 gives "3 brushes"; 0 also
// takes the plural.
std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The rest of a check's verdict, after what the row says first.
std::string alsoSaid(const std::optional<WrittenCheck>& check) {
    return check && !check->more.empty() ? "; " + check->more : "";
}

// Every enumerator gets a name; a value outside the enum also falls through to "failed".
const char* stateName(MapState state) {
    switch (state) {
        case MapState::Waiting:
            return "waiting";
        case MapState::Converting:
            return "converting";
        case MapState::Converted:
            return "converted";
        case MapState::Written:
            return "written";
        case MapState::Kept:
            return "kept";
        case MapState::Failed:
            break;
    }
    return "failed";
}

}  // namespace

// finished_ starts with one empty slot per map, matched to maps_ by index.
RunResults::RunResults(std::vector<RunMap> maps, std::string statusPath, WrittenMapCheck check)
    : maps_(std::move(maps)),
      statusPath_(std::move(statusPath)),
      check_(std::move(check)),
      finished_(maps_.size()) {}

// A map's outcome once it is known: the written .map checked and counted,
// and the .map kept aside put back or dropped.
MapResult RunResults::settle(const RunMap& map, MapOutcome outcome, const MapFileStamp& now) const {
    // Only a written map is checked, when a check was given, and counted.
    MapResult result{std::move(outcome), std::nullopt, std::nullopt};
    const bool written = result.outcome.state == MapState::Written;
    if (written && check_) result.check = check_(map);
    if (written) result.counts = countMapFile(pathFromUtf8(map.mapPath)).counts;
    // Replaced means there was a .map before and its stamp changed; a .map that has since vanished
    // counts as replaced too.
    const bool replaced = map.before.exists && now != map.before;
    // Broken is either a written map whose check says broken, or a failed map whose old .map
    // changed, such as a copy back that failed half-way.
    const bool broken = (written && result.check && result.check->broken) ||
                        (result.outcome.state == MapState::Failed && replaced);
    // brokenKeptAs is set only when a kept copy exists and the swap succeeded.
    if (!map.keptCopy.empty() && replaced && broken && putKeptMapBack(map.mapPath, map.keptCopy)) {
        result.brokenKeptAs = damagedMapPath(map.mapPath);
        return result;
    }
    // Every other path ends with the kept copy removed; an empty keptCopy is ignored by
    // dropKeptMap.
    dropKeptMap(map.keptCopy);
    return result;
}

std::vector<MapResult> RunResults::read(RunPhase phase) {
    // File reads and stamps come before the lock, so two threads may read at once while only the
    // settling is serialised.
    const std::string statusText = readStatusFile(statusPath_);
    std::vector<MapFileStamp> before;
    std::vector<MapFileStamp> now;
    for (const RunMap& map : maps_) {
        before.push_back(map.before);
        now.push_back(mapFileStamp(map.mapPath));
    }
    const std::vector<MapOutcome> outcomes =
        mapOutcomes(RunSnapshot{phase, !statusPath_.empty(), statusText}, before, now);

    // Holding the lock across settle makes each map's check and kept-copy handling run for one
    // caller only; the other then finds finished_ filled.
    std::lock_guard lock(mutex_);
    std::vector<MapResult> results;
    for (std::size_t i = 0; i < maps_.size(); ++i) {
        // A settled map keeps its first result, even if a later read's stamps or status text
        // differ.
        if (finished_[i]) {
            results.push_back(*finished_[i]);
            continue;
        }
        // Unfinished states pass through unsettled, with no counts or check.
        if (!isFinished(outcomes[i].state)) {
            results.push_back(MapResult{outcomes[i], std::nullopt, std::nullopt});
            continue;
        }
        finished_[i] = settle(maps_[i], outcomes[i], now[i]);
        results.push_back(*finished_[i]);
    }
    return results;
}

std::vector<std::string> resultCells(const RunMap& map, const MapResult& result) {
    // Without a check, a swap can only follow a failed outcome on a replaced .map, which the row
    // describes as a copy back that failed half-way.
    if (!result.brokenKeptAs.empty()) {
        const std::string what =
            result.check ? result.check->text : "the copy back failed half-way";
        return {result.check ? result.check->state : stateName(result.outcome.state), map.caption,
                what + "; the .map that was there is back in " + map.mapPath +
                    ", this run's is kept as " + result.brokenKeptAs + alsoSaid(result.check)};
    }
    // A check's own state and verdict take the place of the outcome's words.
    if (result.check)
        return {result.check->state, map.caption,
                result.check->text + " in " + map.mapPath + alsoSaid(result.check)};
    std::string detail;
    switch (result.outcome.state) {
        case MapState::Written:
            // The counts first: a narrow column still shows them.
            detail = map.mapPath;
            if (result.counts)
                detail = counted(result.counts->brushes, "brush", "brushes") + ", " +
                         counted(result.counts->patches, "patch", "patches") + ", " +
                         counted(result.counts->entities, "entity", "entities") + " in " +
                         map.mapPath;
            break;
        case MapState::Kept:
            detail = "existing .map kept: " + map.mapPath;
            break;
        case MapState::Failed:
            detail = result.outcome.reason;
            break;
        case MapState::Converted:
            detail = kWaitingInConsole;
            break;
        case MapState::Waiting:
        case MapState::Converting:
            break;
    }
    // Waiting and Converting leave the detail cell empty.
    return {stateName(result.outcome.state), map.caption, detail};
}

std::string progressText(const std::vector<MapResult>& results) {
    // Written, Kept and Failed count as done: three results with one written give "1 of 3".
    const auto done = std::count_if(results.begin(), results.end(), [](const MapResult& result) {
        return isFinished(result.outcome.state);
    });
    return std::to_string(done) + " of " + std::to_string(results.size());
}

// An empty vector counts as all finished, as all_of gives true for no elements.
bool allFinished(const std::vector<MapResult>& results) {
    return std::all_of(results.begin(), results.end(),
                       [](const MapResult& result) { return isFinished(result.outcome.state); });
}

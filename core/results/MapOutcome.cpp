/*
 * Turns a script's status file and each .map's stamps from before and after the run into one state
 * per map. eventsByMap parses the status text into flags per map number. mapOutcomes combines
 * those flags with the run's phase, and for a map whose end was reported, finishedOutcome chooses
 * failed, kept or written by comparing stamps. The stamps callers pass in come from mapFileStamp.
 */
#include "results/MapOutcome.h"

#include <charconv>
#include <filesystem>
#include <map>

#include "script/ConversionScript.h"
#include "text/Utf8Path.h"

namespace {

// The flags are set once any matching line appears, so repeated lines change nothing; failure
// keeps the first failure reason seen.
struct MapEvents {
    bool begun = false;
    bool converted = false;
    bool ended = false;
    std::string failure;
};

// The status file's words, and how the window says them.
struct FailureWords {
    std::string_view event;
    const char* reason;
};
const FailureWords kFailureWords[] = {
    {kStatusNotCopiedIn, "could not copy the map in"},
    {kStatusConverterFailed, "converter failed"},
    {kStatusNoResult, "converter wrote no .map"},
    {kStatusNotCopiedBack, "could not copy back"},
};

constexpr const char* kNoMapCameOut = "no .map came out";
constexpr const char* kStoppedHalfWay = "the script stopped before this map was done";
constexpr const char* kNotReached = "the script stopped before this map";
constexpr const char* kNeverStarted = "the console window never started the script";

// Stripping a trailing carriage return lets lines ended by "\r\n" match the event words exactly.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t'))
        text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// "map N EVENT" lines by map number; anything else is ignored, as is a last
// line still being written.
std::map<std::size_t, MapEvents> eventsByMap(std::string_view statusText) {
    constexpr std::string_view kMapWord = "map ";
    std::map<std::size_t, MapEvents> events;
    while (!statusText.empty()) {
        const std::size_t end = statusText.find('\n');
        // A last piece with no newline may still be being appended; it is skipped now and read
        // whole on a later read.
        if (end == std::string_view::npos) break;
        std::string_view line = trimmed(statusText.substr(0, end));
        statusText.remove_prefix(end + 1);
        if (!line.starts_with(kMapWord)) continue;
        line.remove_prefix(kMapWord.size());
        std::size_t number = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), number);
        // The number must be followed by a space: "map 3x ended" and a bare "map 3" are both
        // skipped.
        if (error != std::errc() || rest == line.data() + line.size() || *rest != ' ') continue;
        const std::string_view event =
            trimmed(std::string_view(rest, line.data() + line.size() - rest));
        // An event word that matches nothing still creates an entry with every flag false, which
        // reads the same as no entry.
        MapEvents& map = events[number];
        if (event == kStatusBegun) map.begun = true;
        if (event == kStatusConverted) map.converted = true;
        if (event == kStatusEnded) map.ended = true;
        // Once a failure is recorded, a later failure word for the same map does not replace it.
        for (const FailureWords& words : kFailureWords)
            if (event == words.event && map.failure.empty()) map.failure = words.reason;
    }
    return events;
}

MapOutcome finishedOutcome(const MapEvents& events, const MapFileStamp& before,
                           const MapFileStamp& now) {
    // A reported failure outranks the file: a failure line followed by the end line gives Failed
    // even when the .map is unchanged.
    if (!events.failure.empty()) return {MapState::Failed, events.failure};
    if (!now.exists) return {MapState::Failed, kNoMapCameOut};
    // Kept needs a .map that existed before and an equal size and modification tick; a .map that
    // is new since the run began is Written.
    if (before.exists && before == now) return {MapState::Kept, ""};
    return {MapState::Written, ""};
}

}  // namespace

MapFileStamp mapFileStamp(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file = pathFromUtf8(path);
    MapFileStamp stamp;
    const auto size = std::filesystem::file_size(file, error);
    // Any error leaves exists false and both numbers zero, so an unreadable file compares equal to
    // a missing one.
    if (error) return stamp;
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return stamp;
    stamp.exists = true;
    stamp.size = size;
    stamp.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
    return stamp;
}

std::vector<MapOutcome> mapOutcomes(const RunSnapshot& snapshot,
                                    const std::vector<MapFileStamp>& before,
                                    const std::vector<MapFileStamp>& now) {
    const std::map<std::size_t, MapEvents> events = eventsByMap(snapshot.statusText);
    // Only as many outcomes as the shorter of the two stamp vectors are produced.
    const std::size_t count = std::min(before.size(), now.size());
    std::vector<MapOutcome> outcomes;
    outcomes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Status lines number maps from 1, so index i pairs with "map i+1".
        const auto found = events.find(i + 1);
        MapEvents mapEvents = found != events.end() ? found->second : MapEvents{};
        // Without a status file every map counts as begun, and as ended once the run has ended:
        // such a map shows Converting while running and is then decided by its stamps alone.
        if (!snapshot.reportsStatus) {
            mapEvents.begun = true;
            mapEvents.ended = snapshot.phase == RunPhase::Ended;
        }
        // NeverStarted is tested first, so it overrides whatever lines a status file may hold.
        if (snapshot.phase == RunPhase::NeverStarted) {
            outcomes.push_back({MapState::Failed, kNeverStarted});
        } else if (mapEvents.ended) {
            outcomes.push_back(finishedOutcome(mapEvents, before[i], now[i]));
        } else if (snapshot.phase == RunPhase::Running) {
            outcomes.push_back({!mapEvents.begun      ? MapState::Waiting
                                : mapEvents.converted ? MapState::Converted
                                                      : MapState::Converting,
                                ""});
        } else {
            // Reached when the run has ended but this map's end was never reported: a begun map
            // stopped half-way, an unbegun one was never reached.
            outcomes.push_back({MapState::Failed, mapEvents.begun ? kStoppedHalfWay : kNotReached});
        }
    }
    return outcomes;
}

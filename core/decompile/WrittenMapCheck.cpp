#include "decompile/WrittenMapCheck.h"

#include "archives/Pk3Archive.h"
#include "maps/MapCheck.h"
#include "maps/MapReader.h"

namespace {

const char* stateOf(const MapVerdict& verdict) {
    switch (verdict.kind) {
        case MapVerdictKind::Damaged:
            return "damaged";
        case MapVerdictKind::CutOff:
            return "cut off";
        case MapVerdictKind::Complete:
        case MapVerdictKind::Incomplete:
        case MapVerdictKind::Unreadable:
            break;
    }
    return verdict.mendedBraces > 0 ? "mended" : "written";
}

// The map read out of its archive again, as it was extracted for the run:
// an archive replaced or removed since then gives no map to check against.
BspContents bspInArchive(const RunMap& map) {
    const ArchiveMapBytes read = readArchiveMap(map.bspPath, map.archiveEntry);
    std::string problem = read.problem;
    if (problem.empty() && read.stamp != map.archiveStamp)
        problem = "holds another " + map.archiveEntry + " than the one decompiled.";
    if (!problem.empty()) {
        // The row goes on with " in NAME.map".
        if (problem.ends_with('.')) problem.pop_back();
        BspContents unreadable;
        unreadable.failure =
            "the map's archive could not be read again: " + map.bspPath + " " + problem;
        return unreadable;
    }
    return bspContentsOf(read.bytes);
}

// With no map to count against, a .map that an editor cannot load is still
// told as broken, so that a good .map it replaced goes back; nothing when it
// is sound or cannot be read.
std::optional<WrittenCheck> brokenWithoutBsp(const std::string& mapPath,
                                             const std::string& whyUnchecked) {
    const MapContents written = readMapFile(mapPath);
    if (!written.failure.empty() || written.sound()) return std::nullopt;
    if (written.cutOff && written.fault)
        return WrittenCheck{"cut off",
                            "cut off: " + written.fault->text + " (line " +
                                std::to_string(written.fault->line) + "); " + whyUnchecked,
                            {},
                            true};
    const MapVerdict damaged = verifyMap(BspContents{}, written);
    return WrittenCheck{"damaged", damaged.summary + "; " + whyUnchecked, {}, true};
}

}  // namespace

std::optional<WrittenCheck> checkWrittenMap(const RunMap& map) {
    if (map.bspPath.empty()) return std::nullopt;
    const MapVerdict verdict =
        map.archiveEntry.empty()
            ? checkMapFiles(map.bspPath, map.mapPath, MendPolicy::MendLoneBraces)
            : checkMapFile(bspInArchive(map), map.mapPath, MendPolicy::MendLoneBraces);
    if (verdict.kind == MapVerdictKind::Unreadable)
        if (auto broken = brokenWithoutBsp(map.mapPath, verdict.summary)) return broken;
    WrittenCheck check{stateOf(verdict), verdict.summary, {}, false};
    for (const std::string& line : verdict.lines)
        check.more += (check.more.empty() ? "" : "; ") + line;
    check.broken =
        verdict.kind == MapVerdictKind::Damaged || verdict.kind == MapVerdictKind::CutOff;
    return check;
}

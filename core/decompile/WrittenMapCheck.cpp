#include "decompile/WrittenMapCheck.h"

#include "maps/MapCheck.h"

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

}  // namespace

std::optional<WrittenCheck> checkWrittenMap(const RunMap& map) {
    if (map.bspPath.empty()) return std::nullopt;
    const MapVerdict verdict =
        checkMapFiles(map.bspPath, map.mapPath, MendPolicy::MendLoneBraces);
    WrittenCheck check{stateOf(verdict), verdict.summary, {}, false};
    for (const std::string& line : verdict.lines)
        check.more += (check.more.empty() ? "" : "; ") + line;
    check.broken =
        verdict.kind == MapVerdictKind::Damaged || verdict.kind == MapVerdictKind::CutOff;
    return check;
}

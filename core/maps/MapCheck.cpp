/*
 * Checks a .map against its .bsp, mending lone braces first when the policy asks and there are
 * any; the verdict comes from verifyMap on the first read, or on a second read after a mend.
 */
#include "maps/MapCheck.h"

#include "maps/BspReader.h"
#include "maps/LoneBraceMender.h"
#include "maps/MapReader.h"

MapVerdict checkMapFiles(const std::string& bspPath, const std::string& mapPath,
                         MendPolicy policy) {
    return checkMapFile(readBspContents(bspPath), mapPath, policy);
}

MapVerdict checkMapFile(const BspContents& bsp, const std::string& mapPath, MendPolicy policy) {
    if (!bsp.failure.empty()) return unreadableBsp(bsp);
    MapContents map = readMapFile(mapPath);
    if (policy == MendPolicy::LeaveAsWritten || map.loneBraces.empty()) return verifyMap(bsp, map);

    const MendResult mend = mendLoneBraces(mapPath);
    if (!mend.failure.empty()) {
        MapVerdict verdict = verifyMap(bsp, map);
        verdict.lines.push_back("not mended: " + mend.failure);
        return verdict;
    }
    // The mended file is read again, and the count removed goes into the verdict.
    return verifyMap(bsp, readMapFile(mapPath), mend.removed);
}

#pragma once

#include <string>

#include "maps/MapVerdict.h"

enum class MendPolicy { LeaveAsWritten, MendLoneBraces };

// Checks a .map against the .bsp it came from. With MendLoneBraces, a .map
// damaged only by lone braces is mended in place first (see mendLoneBraces)
// and the verdict is that of the mended file; a mend that cannot be done
// leaves the file as it was and its reason among the verdict's lines.
MapVerdict checkMapFiles(const std::string& bspPath, const std::string& mapPath, MendPolicy policy);

// The same against a .bsp already read (one read out of an archive).
MapVerdict checkMapFile(const BspContents& bsp, const std::string& mapPath, MendPolicy policy);

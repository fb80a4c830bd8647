#pragma once

#include <string>

// A .map that a run may replace is copied aside before the script starts,
// beside itself (the converter's folder may lie on the disk that fills up),
// and stays there until the run's result has been checked: a broken result
// is then moved aside and the old .map put back.

// Copies the .map at mapPath aside; the copy's path, or empty when there is
// no .map there or it could not be copied whole (nothing half-written stays).
std::string keepMapAside(const std::string& mapPath);

// Where a broken result is kept: NAME.damaged.map beside NAME.map.
std::string damagedMapPath(const std::string& mapPath);

// Moves the .map now at mapPath to damagedMapPath (replacing an older one)
// and the kept copy back to mapPath; false when either could not be moved,
// and then the kept copy stays where it is.
bool putKeptMapBack(const std::string& mapPath, const std::string& keptCopy);

// The kept copy is no longer needed.
void dropKeptMap(const std::string& keptCopy);

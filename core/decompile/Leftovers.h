#pragma once

#include <string>
#include <vector>

#include "results/RunResults.h"
#include "script/ConversionScript.h"

// The files a map's script makes in the converter's folder and removes again
// as it goes: the working copy, unless it is the map itself or was there
// before (then it is not this run's to remove), and the .ase that a q3map2
// writes for a format it does not know, unless one was there before. Asked
// before the script starts; an extracted working copy is already there, and
// is this run's.
std::vector<std::string> filesTheScriptMakes(const ScriptPaths& paths);

// A script closed half-way (its console closed) leaves these behind, and a
// working copy left behind refuses the next decompile of a map of that name.
// Removes those of the run's maps that are still there; the maps themselves
// and their .map files are never among them.
void removeLeftovers(const std::vector<RunMap>& maps);

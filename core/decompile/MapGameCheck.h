#pragma once

#include "decompile/DecompileRun.h"

// Reads a map's header and makes sure q3map2 can convert it in the current
// game mode, offering to switch when the map was built for another game.
// `mapPath` is read; the person is shown `shownName` (the map's path, or the
// archive and the map's name inside it). False when the decompile must stop;
// the person has been told why.
bool mapFitsGameMode(const std::string& mapPath, const std::string& shownName, ProgramState& state,
                     DecompileServices& services);

#pragma once

#include "DecompileRun.h"

// Reads the selected map's header and makes sure q3map2 can convert it in the
// current game mode, offering to switch when the map was built for another
// game. False when the decompile must stop; the person has been told why.
bool mapFitsGameMode(ProgramState& state, DecompileServices& services);

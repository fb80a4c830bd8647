#pragma once

#include "settings/ProgramState.h"

// The program-wide module: it owns the one ProgramState, which lives as long
// as the process.
class Module1 {
  public:
    static ProgramState& state();
};

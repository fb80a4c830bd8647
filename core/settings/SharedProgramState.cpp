/*
 * A function-local static holds the one ProgramState, built on the first call and shared by every
 * caller.
 */
#include "settings/SharedProgramState.h"

ProgramState& Module1::state() {
    static ProgramState programState;
    return programState;
}

/*
 * Gives the whole program one ProgramState, made on the first call.
 */
#include "Module1.h"

ProgramState& Module1::state() {
    static ProgramState programState;
    return programState;
}

#pragma once

#include <string>
#include <vector>

// One run of a program as a whole process, from the spawn to its exit.
struct ChildRun {
    int exitStatus = -1;         // -1 when it could not start or did not exit normally
    double seconds = 0;          // wall-clock time from spawn to exit
    long peakResidentBytes = 0;  // the largest resident set the kernel saw
};

// Runs argv[0] (a full path) with the current environment and waits for it.
// Its input is empty (/dev/null) and its output is thrown away, so neither a
// keyboard nor a terminal is part of what is measured.
ChildRun runChild(const std::vector<std::string>& argv);

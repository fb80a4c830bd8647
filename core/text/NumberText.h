#pragma once

#include <string>

// The decimal text of a number with one blank in front of a non-negative
// number and a minus sign in front of a negative one: 7 gives " 7". The stored
// game mode and the version label are written this way.
std::string NumberText(long long number);

// A count as a person reads it, its digits grouped in threes: 18656 gives "18,656".
std::string groupedDigits(unsigned long long count);

#pragma once

#include <string>

// The decimal text of a number with one blank in front of a non-negative
// number and a minus sign in front of a negative one: 7 gives " 7". The stored
// game mode and the version label are written this way.
std::string NumberText(long long number);

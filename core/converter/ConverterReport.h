#pragma once

#include <string>
#include <string_view>

#include "converter/ConverterCheck.h"

// The line shown under the converter's path: its version and the formats it
// writes ("q3map2 2.5.17n: writes map, map_bp, map_220"), or a plain warning
// that says what is wrong and what to do. Empty for a check that was called off.
std::string converterReportText(const ConverterCheck& check);

// Whether the line is a warning rather than good news.
bool isConverterWarning(const ConverterCheck& check);

// Said when a newly chosen converter cannot write the chosen output format.
std::string formatTurnedBackText(std::string_view oldFormat, std::string_view newFormat);

#pragma once

#include "FormServices.h"

// Saves the settings. When they cannot be written, says so in an "Error" box
// that names where they go, so that no choice is lost without a word.
void saveSettingsOrSay(FormServices& services);

#pragma once

#include <string>

// Whether a decompile started earlier still runs in a converter folder: its
// script is paused, converting, or its terminal has not started it yet. A
// second one there would rewrite bsp2map.bat under the first and mix up the
// working copies.
class RunningDecompiles {
  public:
    virtual ~RunningDecompiles() = default;
    // True while a script started in this folder, by this program or by
    // another copy of it, has not ended.
    virtual bool runningIn(const std::string& converterFolder) = 0;
};

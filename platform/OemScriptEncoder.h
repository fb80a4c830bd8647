#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/ScriptEncoder.h"

// Windows: cmd.exe reads a batch file in the console's code page, the OEM code
// page of the system (850, 437, ...), not in UTF-8 nor in the ANSI code page.
class OemScriptEncoder : public ScriptEncoder {
  public:
    std::optional<std::string> encode(std::string_view utf8) const override;
};

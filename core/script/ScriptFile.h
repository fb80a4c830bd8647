#pragma once

#include <optional>
#include <string>
#include <string_view>

// Creates the file anew with exactly these bytes. Nothing on success,
// otherwise the system's reason.
std::optional<std::string> writeScriptFile(const std::string& path, std::string_view bytes);

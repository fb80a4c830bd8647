#pragma once

#include <optional>
#include <string>

// Copies source over destination the safe way: the bytes go to a new file in
// the destination's folder, which is then renamed over the destination, so a
// copy that fails half-way never leaves a broken file where a good one was. A
// replaced file keeps its permissions. Nothing on success, otherwise the
// command interpreter's message for what went wrong.
std::optional<std::string> copyByReplacement(const std::string& source,
                                             const std::string& destination);

#pragma once

#include <optional>
#include <string>

// Copies source over destination the safe way: the bytes go to a new file in
// the destination's folder, which is then renamed over the destination, so a
// copy that fails half-way never leaves a broken file where a good one was.
// As the command interpreter does: a read-only destination is not replaced
// ("Access is denied."), and a destination that is a link is replaced at the
// file it points to. A replaced file keeps its mode, and its owner and group
// where the system allows it. Nothing on success, otherwise the command
// interpreter's message for what went wrong.
std::optional<std::string> copyByReplacement(const std::string& source,
                                             const std::string& destination);

// From now on a signal that ends the runner (SIGHUP when its terminal is
// closed, SIGINT, SIGTERM, SIGQUIT) first removes the temporary file of a
// copy under way.
void removeTemporaryFileOnSignals();

#pragma once

#include <functional>
#include <string>

// What stands where a caption was cut: "…" (UTF-8).
inline constexpr const char* kEllipsis = "\xE2\x80\xA6";

// The caption cut in the middle to fit, for a line too short for it: a path
// keeps its start and its file name and loses whole folders between them
// ("C:\Games\Quake III Arena\…\czest2ctf.bsp"); where even the start and the
// file name do not fit, or the caption is no path, characters go from the
// middle. fits(text) says whether a text fits the line; each body measures
// with its own toolkit. A caption that fits is returned as it stands.
std::string elideMiddle(const std::string& caption,
                        const std::function<bool(const std::string& text)>& fits);

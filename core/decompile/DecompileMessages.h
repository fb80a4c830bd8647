/*
 * Builds the "Error" box texts as plain strings. Fixed texts are constants, and the others join
 * the given path, format or reason into a fixed wording, with line breaks setting the path apart
 * from the explanation.
 */
#pragma once

#include <string>

// The "Error" box texts that a decompile of one map and of several share.

inline constexpr const char* kNoConverterMessage =
    "The q3map2 location must be set first.\n"
    "Choose Settings, Q3Map2 Directory and pick your q3map2 program.";

inline std::string formatNotWrittenMessage(const std::string& format) {
    return "The chosen q3map2 is not known to write the output format " + format +
           ". Wait a moment until Settings, Q3Map2 Directory shows what it writes, "
           "or choose Settings, Output Format, Quake 3 (map).";
}

inline std::string unsafePathMessage(const std::string& path) {
    return "This path cannot be written into the conversion script, because it holds a "
           "double quote, a line break or another control character:\n" +
           path;
}

inline std::string unencodablePathMessage(const std::string& path) {
    return "This path holds characters that the command interpreter's code page cannot "
           "represent:\n" +
           path;
}

inline std::string stillRunningMessage(const std::string& q3mapdir) {
    return "A decompile is still running in the q3map2 folder:\n" + q3mapdir +
           "\nWait until its console window has closed, then decompile again.";
}

inline std::string failureMessage(const char* what, const std::string& path,
                                  const std::string& reason) {
    return std::string(what) + "\n" + path + "\n" + reason;
}

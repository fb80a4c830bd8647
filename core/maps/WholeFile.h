#pragma once

#include <string>

// A file's bytes, or why they could not be read.
struct WholeFile {
    std::string bytes;
    std::string failure;  // empty when the file was read to its end
};

// Reads a file whole, with one allocation of its size: maps run to tens of megabytes.
WholeFile readWholeFile(const std::string& path);

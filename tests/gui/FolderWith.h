#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "TempFolder.h"

// A temporary folder with the given files (and subfolders, named with a
// trailing "/"), made without any toolkit.
class FolderWith {
  public:
    explicit FolderWith(std::initializer_list<const char*> entries = {}) {
        for (const char* entry : entries) add(entry);
    }
    void add(const std::string& entry) {
        if (entry.ends_with('/')) {
            std::filesystem::create_directories(folder_.path() / entry);
            return;
        }
        // Decompile reads a map's header first: give each map a Quake 3 one,
        // with an empty lump table.
        write(entry, entry.ends_with(".bsp")
                         ? std::string("IBSP\x2e\0\0\0", 8) + std::string(17 * 8, '\0')
                         : std::string());
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_.path() / name, std::ios::binary) << bytes;
    }
    std::string pathText() const { return folder_.path().string(); }
    std::string filePath(const std::string& name) const { return (folder_.path() / name).string(); }

  private:
    TempFolder folder_{"corvane-gui-test"};
};

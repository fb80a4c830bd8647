#pragma once

#include "SettingsStore.h"

// The settings store as an INI file in the user's configuration folder, one
// file per application ("<application>.ini"), a group per section.
class QSettingsStore : public SettingsStore {
  public:
    std::string read(const std::string& application, const std::string& section,
                     const std::string& key) override;
    void write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& text) override;
};

// The running executable's file name without folder and extension: the
// application name the settings are stored under.
std::string runningApplicationName();

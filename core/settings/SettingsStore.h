#pragma once

#include <string>

// A per-user store of text values, addressed by application, section and key.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or an empty text when nothing is stored there.
    virtual std::string read(const std::string& application, const std::string& section,
                             const std::string& key) = 0;
    // Creates or replaces the value.
    virtual void write(const std::string& application, const std::string& section,
                       const std::string& key, const std::string& text) = 0;
};

#pragma once

#include <string>

// A per-user store of text values, addressed by application, section and key.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or an empty text when nothing is stored there.
    virtual std::string read(const std::string& application, const std::string& section,
                             const std::string& key) = 0;
    // Creates or replaces the value; false when it could not be stored (a
    // folder the user may not write, a full disk).
    virtual bool write(const std::string& application, const std::string& section,
                       const std::string& key, const std::string& text) = 0;
    // Where the application's values are kept, as a person would look for
    // them: a file, or a registry key.
    virtual std::string location(const std::string& application) const = 0;
};

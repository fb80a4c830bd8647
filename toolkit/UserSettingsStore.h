#pragma once

#include <string>

#include "settings/SettingsStore.h"

// The per-user settings store of this build: an INI file per application in
// the user's configuration folder ("<application>.ini", a group per section)
// on Linux; the body decides where on its platform. Values persist between
// runs; a value that cannot be read reads as empty text.
class UserSettingsStore : public SettingsStore {
  public:
    std::string read(const std::string& application, const std::string& section,
                     const std::string& key) override;
    bool write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& text) override;
    std::string location(const std::string& application) const override;
};

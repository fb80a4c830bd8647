#pragma once

#include <string>

#include "settings/SettingsStore.h"

// Windows: the settings as text values (REG_SZ) in the user's part of the
// registry, one key per application and section:
// HKEY_CURRENT_USER\<root>\<application>\<section>.
class RegistrySettingsStore : public SettingsStore {
  public:
    static constexpr const wchar_t* kProgramRoot = L"Software\\Corvane";

    explicit RegistrySettingsStore(std::wstring root = kProgramRoot);

    std::string read(const std::string& application, const std::string& section,
                     const std::string& key) override;
    bool write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& text) override;
    // HKEY_CURRENT_USER\<root>\<application>
    std::string location(const std::string& application) const override;

  private:
    std::wstring root_;
};

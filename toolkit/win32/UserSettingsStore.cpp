#include "UserSettingsStore.h"

#include "RegistrySettingsStore.h"

// Windows keeps a program's settings in the registry:
// HKEY_CURRENT_USER\Software\Corvane\<application>\<section>.
std::string UserSettingsStore::read(const std::string& application, const std::string& section,
                                    const std::string& key) {
    return RegistrySettingsStore().read(application, section, key);
}

void UserSettingsStore::write(const std::string& application, const std::string& section,
                              const std::string& key, const std::string& text) {
    RegistrySettingsStore().write(application, section, key, text);
}

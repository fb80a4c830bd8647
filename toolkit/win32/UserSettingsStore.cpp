/*
 * Forwards each read, write and location query to a new RegistrySettingsStore, so this user's
 * settings live in the registry, keyed by application and section.
 */
#include "UserSettingsStore.h"

#include "RegistrySettingsStore.h"

// Windows keeps a program's settings in the registry:
// HKEY_CURRENT_USER\Software\Corvane\<application>\<section>.
std::string UserSettingsStore::read(const std::string& application, const std::string& section,
                                    const std::string& key) {
    return RegistrySettingsStore().read(application, section, key);
}

bool UserSettingsStore::write(const std::string& application, const std::string& section,
                              const std::string& key, const std::string& text) {
    return RegistrySettingsStore().write(application, section, key, text);
}

std::string UserSettingsStore::location(const std::string& application) const {
    return RegistrySettingsStore().location(application);
}

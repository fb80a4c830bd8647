/*
 * Saves the settings and, when SettingsSave returns false, names where this application's settings
 * go in an error box.
 */
#include "SettingsSaving.h"

#include "decompile/DecompileRun.h"
#include "settings/Settings.h"

void saveSettingsOrSay(FormServices& services) {
    if (SettingsSave(services.state, services.settings, services.application)) return;
    services.dialogs.message(settingsNotSavedText(services.settings.location(services.application)),
                             kErrorTitle);
}

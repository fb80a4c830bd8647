#include "UserSettingsStore.h"

#include <QSettings>

namespace {

QString settingsKey(const std::string& section, const std::string& key) {
    return QString::fromStdString(section + "/" + key);
}

}  // namespace

std::string UserSettingsStore::read(const std::string& application, const std::string& section,
                                    const std::string& key) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(application));
    const QVariant value = settings.value(settingsKey(section, key));
    // An INI value edited by hand with an unquoted comma reads back as a list.
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    }
    return value.toString().toStdString();
}

void UserSettingsStore::write(const std::string& application, const std::string& section,
                              const std::string& key, const std::string& text) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(application));
    settings.setValue(settingsKey(section, key), QString::fromStdString(text));
    settings.sync();
}

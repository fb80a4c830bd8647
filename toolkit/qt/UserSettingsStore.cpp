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

bool UserSettingsStore::write(const std::string& application, const std::string& section,
                              const std::string& key, const std::string& text) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(application));
    settings.setValue(settingsKey(section, key), QString::fromStdString(text));
    // The file is written here: a folder that may not be written, a path
    // taken by a folder or a full disk all show up as an access error.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::string UserSettingsStore::location(const std::string& application) const {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                             QString::fromStdString(application));
    return settings.fileName().toStdString();
}

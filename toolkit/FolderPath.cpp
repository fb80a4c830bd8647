#include "FolderPath.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

QString cleanFolderPath(const QString& folder) {
    if (folder.isEmpty()) return {};
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

void sortNaturally(QStringList& names) {
    // Qt's collator for the "C" locale compares code points and ignores the
    // numeric mode; a person without a locale set still reads names in English.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A folder can hold tens of thousands of maps: one sort key per name
    // instead of a full collation at every comparison.
    struct Keyed {
        QCollatorSortKey key;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (QString& name : names) keyed.push_back({collator.sortKey(name), std::move(name)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    for (qsizetype i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].name);
}

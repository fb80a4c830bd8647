#pragma once

#include <QString>
#include <QStringList>

// A folder as the folder tree and the file list report it: absolute, in the
// platform's own form, without a trailing separator except at a root ("/",
// "C:\"). An empty text stays empty.
QString cleanFolderPath(const QString& folder);

// Sorts names as a person reads them: case aside, and "map2" before "map10".
void sortNaturally(QStringList& names);

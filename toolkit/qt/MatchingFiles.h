#pragma once

#include <QString>
#include <QStringList>

// The names of the files in folder that match pattern, in no particular order.
// The pattern holds wildcards such as "*.bsp", several separated by ";", and
// matches names whatever their case. Files are regular files and links to
// them; hidden files are left out, and with executablesOnly so are files this
// user may not run. An empty, missing or unreadable folder has none.
QStringList matchingFileNames(const QString& folder, const QString& pattern, bool executablesOnly);

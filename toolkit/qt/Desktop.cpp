/*
 * Opens an existing folder in the desktop's file manager. Returns false when the folder is missing
 * or the open fails.
 */
#include "Desktop.h"

#include <QDesktopServices>
#include <QUrl>

#include "FolderPath.h"
#include "QtBodies.h"

bool openFolderInFileManager(const std::string& folder) {
    if (!folderExists(folder)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(folder)));
}

/*
 * Lists a folder's matching file names in natural order, one selectable at a time. Changing the
 * folder, the pattern or the executables-only flag reads the folder again. A keyboard move emits
 * click just as a mouse click does.
 */
#include "FileList.h"

#include <QKeyEvent>

#include "FolderPath.h"
#include "MatchingFiles.h"

FileList::FileList(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, &FileList::click);
}

void FileList::setPath(const QString& folder) {
    path_ = cleanFolderPath(folder);
    reread();
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern;
    reread();
}

void FileList::setExecutablesOnly(bool executablesOnly) {
    executablesOnly_ = executablesOnly;
    reread();
}

QString FileList::fileName() const {
    const QListWidgetItem* item = currentItem();
    // Empty when the current item exists but is not selected.
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::reread() {
    QStringList names = matchingFileNames(path_, pattern_, executablesOnly_);
    sortNaturally(names);
    // Clearing drops the old items and with them the selection.
    clear();
    addItems(names);
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const int rowBefore = currentRow();
    QListWidget::keyPressEvent(event);
    // Emits only when the key moved the current row onto an entry, so keys that change nothing
    // stay silent.
    if (currentRow() != rowBefore && currentRow() >= 0) emit click();
}

#include "FileList.h"

#include <QDir>
#include <QKeyEvent>

#include "FolderPath.h"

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
    return item && item->isSelected() ? item->text() : QString();
}

QStringList FileList::matchingFiles(const QString& folder, const QString& pattern,
                                    bool executablesOnly) {
    if (folder.isEmpty()) return {};
    QDir dir(folder);
    dir.setFilter(executablesOnly ? QDir::Files | QDir::Executable : QDir::Files);
    dir.setSorting(QDir::Unsorted);
    // Map names are matched as on the classic system, whatever their case.
    QStringList wildcards;
    for (const QString& wildcard : pattern.split(u';', Qt::SkipEmptyParts)) {
        wildcards << wildcard.trimmed();
    }
    dir.setNameFilters(wildcards);
    QStringList names = dir.entryList();
    sortNaturally(names);
    return names;
}

void FileList::reread() {
    clear();
    addItems(matchingFiles(path_, pattern_, executablesOnly_));
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const int rowBefore = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != rowBefore && currentRow() >= 0) emit click();
}

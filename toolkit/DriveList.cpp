/*
 * Fills a combo box with the roots of the mounted folder volumes and selects the one holding the
 * current folder. An activation emits change only when it leaves a drive different from the last
 * one reported, and setDrive moves that record without emitting.
 */
#include "DriveList.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "FolderPath.h"

DriveList::DriveList(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
    addItems(mountedDrives());
    setDrive(QDir::toNativeSeparators(QStorageInfo(QDir::currentPath()).rootPath()));
    connect(this, &QComboBox::activated, this, [this](int) {
        // Picking the entry that is already current leaves reportedDrive_ as it was and emits
        // nothing.
        if (drive() == reportedDrive_) return;
        reportedDrive_ = drive();
        emit change();
    });
}

void DriveList::setDrive(const QString& drive) {
    const int index = findText(drive);
    if (index >= 0) setCurrentIndex(index);
    // Recorded even when the drive is not listed, so the next activation compares against the
    // drive actually shown.
    reportedDrive_ = this->drive();
}

QStringList DriveList::mountedDrives() {
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Containers bind-mount single files (/etc/hosts): only folders are drives.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
            drives << QDir::toNativeSeparators(volume.rootPath());
        }
    }
    const QString root = QDir::toNativeSeparators(QDir::rootPath());
    // The file system root is listed even when no ready volume reported it; the duplicate removal
    // then covers roots reported twice.
    if (!drives.contains(root)) drives << root;
    drives.removeDuplicates();
    sortNaturally(drives);
    return drives;
}

/*
 * Shows the current folder as a chain of open-folder items from the root down, with its subfolders
 * beneath as closed items. Each item keeps its full path in a user-role slot. Activating any item
 * makes that path current, which rebuilds the whole tree and emits change when the path differs.
 */
#include "FolderTree.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

#include "FolderPath.h"

namespace {

constexpr int kFolderRole = Qt::UserRole;

QTreeWidgetItem* folderItem(const QString& text, const QString& folder, const QIcon& icon) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kFolderRole, folder);
    item->setIcon(0, icon);
    return item;
}

}  // namespace

FolderTree::FolderTree(const QString& name, QWidget* parent) : QTreeWidget(parent) {
    setObjectName(name);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(12);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { setPath(item->data(0, kFolderRole).toString()); });
    setPath(QDir::currentPath());
}

void FolderTree::setPath(const QString& folder) {
    // An empty folder means the process's current folder, so the tree always has a path to show.
    const QString cleaned = cleanFolderPath(folder.isEmpty() ? QDir::currentPath() : folder);
    const bool changed = cleaned != path_;
    path_ = cleaned;
    rebuild();
    // The rebuild happens even for the same path, so the subfolders are read again; only an actual
    // change emits.
    if (changed) emit change();
}

void FolderTree::rebuild() {
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The chain from the root down to the current folder, worked out from the
    // text alone so that a missing folder still shows where it would be.
    QStringList chain{path_};
    // Climbs parent by parent until one cleans to the folder it came from, as a root does:
    // "/home/q3" gives "/", "/home", "/home/q3".
    for (QString parent = cleanFolderPath(QFileInfo(path_).path()); parent != chain.first();
         parent = cleanFolderPath(QFileInfo(parent).path())) {
        chain.prepend(parent);
    }
    QTreeWidgetItem* parentItem = nullptr;
    for (const QString& folder : chain) {
        // A root has no file name, so its whole path serves as its text.
        const QString name =
            QFileInfo(folder).fileName().isEmpty() ? folder : QFileInfo(folder).fileName();
        QTreeWidgetItem* item = folderItem(name, folder, openIcon);
        if (parentItem) {
            parentItem->addChild(item);
        } else {
            addTopLevelItem(item);
        }
        parentItem = item;
    }

    // A missing or unreadable folder lists no subfolders, so only the chain is shown.
    QStringList subfolders =
        QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    sortNaturally(subfolders);
    QList<QTreeWidgetItem*> children;
    for (const QString& subfolder : subfolders) {
        const QString folder = QDir::toNativeSeparators(QDir(path_).filePath(subfolder));
        children << folderItem(subfolder, folder, closedIcon);
    }
    // parentItem is set here because the chain always holds at least path_.
    parentItem->addChildren(children);

    expandAll();
    setCurrentItem(parentItem);
    scrollToItem(parentItem);
}

/*
 * Shows a folder as a chain of open-folder items from the root down, with its subfolders as closed
 * items beneath the last one. Activating any item moves to the folder stored in it. Each setPath
 * rebuilds the whole tree, and raises onChange only when the cleaned path differs from the
 * previous one.
 */
#include "FolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QTreeWidget>

#include "FolderPath.h"
#include "QtBodies.h"
#include "text/NaturalOrder.h"

namespace {

// Each item stores its full folder path under this role, so activation needs no path arithmetic.
constexpr int kFolderRole = Qt::UserRole;
constexpr int kIndentation = 12;

QTreeWidgetItem* folderItem(const QString& text, const QString& folder, const QIcon& icon) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kFolderRole, folder);
    item->setIcon(0, icon);
    return item;
}

// The folder one level up, cleaned the same way as the paths it is compared with.
QString parentFolder(const QString& folder) {
    return toQt(cleanFolderPath(fromQt(QFileInfo(folder).path())));
}

}  // namespace

struct FolderTree::Body : ControlBody {
    explicit Body(QTreeWidget* tree) : ControlBody(tree), tree(tree) {}
    QTreeWidget* tree;
    QString path;

    void rebuild();
};

void FolderTree::Body::rebuild() {
    tree->clear();
    const QIcon openIcon = tree->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = tree->style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The chain from the root down to the current folder, worked out from the
    // text alone so that a missing folder still shows where it would be.
    QStringList chain{path};
    // Climbs until parentFolder returns the folder it was given, which happens at the root. For
    // /a/b, /a is prepended, then the root.
    for (QString parent = parentFolder(path); parent != chain.first();
         parent = parentFolder(parent)) {
        chain.prepend(parent);
    }
    QTreeWidgetItem* parentItem = nullptr;
    for (const QString& folder : chain) {
        // A root has an empty file name, so it shows its whole path.
        const QString name =
            QFileInfo(folder).fileName().isEmpty() ? folder : QFileInfo(folder).fileName();
        QTreeWidgetItem* item = folderItem(name, folder, openIcon);
        if (parentItem) {
            parentItem->addChild(item);
        } else {
            tree->addTopLevelItem(item);
        }
        parentItem = item;
    }

    // A missing or unreadable folder lists no subfolders. Names are put in natural order, not the
    // file system's order.
    std::vector<std::string> subfolders;
    for (const QString& name :
         QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        subfolders.push_back(fromQt(name));
    sortNaturally(subfolders);
    QList<QTreeWidgetItem*> children;
    for (const std::string& subfolder : subfolders) {
        const QString folder = QDir::toNativeSeparators(QDir(path).filePath(toQt(subfolder)));
        children << folderItem(toQt(subfolder), folder, closedIcon);
    }
    // parentItem is the current folder's item and is never null, because the chain always holds at
    // least the path.
    parentItem->addChildren(children);

    // The person cannot expand or collapse items, so everything is expanded here.
    tree->expandAll();
    tree->setCurrentItem(parentItem);
    tree->scrollToItem(parentItem);
}

FolderTree::FolderTree(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>(new QTreeWidget(clientOf(form)))) {
    QTreeWidget* tree = own().tree;
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setIndentation(kIndentation);
    tree->setUniformRowHeights(true);
    QObject::connect(tree, &QTreeWidget::itemActivated, tree, [this](QTreeWidgetItem* item) {
        setPath(fromQt(item->data(0, kFolderRole).toString()));
    });
    // Starts on the working folder.
    setPath(workingFolder());
}

FolderTree::Body& FolderTree::own() const {
    return static_cast<Body&>(body());
}

std::string FolderTree::path() const {
    return fromQt(own().path);
}

void FolderTree::setPath(const std::string& folder) {
    // An empty folder means the working folder. Setting the same folder again still rebuilds,
    // refreshing the subfolders, without raising onChange.
    const QString cleaned = toQt(cleanFolderPath(folder.empty() ? workingFolder() : folder));
    const bool changed = cleaned != own().path;
    own().path = cleaned;
    own().rebuild();
    if (changed && onChange) onChange();
}

// Names under whichever item is current. A rebuild makes that the current folder, so these are its
// subfolders.
std::vector<std::string> FolderTree::subfolders() const {
    std::vector<std::string> names;
    const QTreeWidgetItem* current = own().tree->currentItem();
    for (int i = 0; current && i < current->childCount(); ++i)
        names.push_back(fromQt(current->child(i)->text(0)));
    return names;
}

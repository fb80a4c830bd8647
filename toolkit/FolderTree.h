#pragma once

#include <QTreeWidget>

// The classic folder tree: the current folder's ancestors from the root down,
// the current folder open, and its subfolders below it. Double-clicking a
// folder (or Enter on it) moves there.
class FolderTree : public QTreeWidget {
    Q_OBJECT

  public:
    // Starts at the process's current working folder.
    FolderTree(const QString& name, QWidget* parent);

    // The current folder: no trailing separator except at a root.
    QString path() const { return path_; }
    // Moves to the folder (a drive's text moves to that drive's root); a folder
    // that is missing or unreadable is shown with no subfolders.
    void setPath(const QString& folder);

  signals:
    // Path changed, by the person or by the program.
    void change();

  private:
    void rebuild();

    QString path_;
};

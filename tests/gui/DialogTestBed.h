#pragma once

#include <QDir>
#include <QString>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>

#include "DriveList.h"
#include "FormCatalog.h"
#include "FormRegistry.h"
#include "FormServices.h"
#include "GuiFakes.h"
#include "ProgramState.h"
#include "ScriptEncoder.h"
#include "SettingsStore.h"

// A store with nothing in it that forgets what is written: the dialogs never
// touch the settings, and the main window must start from an empty record.
class EmptyStore : public SettingsStore {
  public:
    std::string read(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    void write(const std::string&, const std::string&, const std::string&,
               const std::string&) override {}
};

// Makes a folder the process's working folder for the test's lifetime: the
// dialogs' trees start there.
class WorkingFolder {
  public:
    explicit WorkingFolder(const QString& folder) : before_(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(before_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // The folder as the dialogs report it.
    static std::string current() {
        return QDir::toNativeSeparators(QDir::currentPath()).toStdString();
    }

  private:
    QString before_;
};

// Every form of the program over fakes, with its own state, working in a
// temporary folder of its own.
struct DialogTestBed {
    explicit DialogTestBed(std::initializer_list<const char*> workingFolderEntries = {})
        : folder(workingFolderEntries), working(folder.path()) {
        addForms(forms, services);
    }
    ~DialogTestBed() { deleteUnloadedForms(); }

    template <typename FormType>
    FormType* show(const char* name) {
        return static_cast<FormType*>(forms.show(QString::fromLatin1(name)));
    }
    bool isLoaded(const char* name) const {
        return forms.loaded(QString::fromLatin1(name)) != nullptr;
    }

    FolderWith folder;
    WorkingFolder working;
    ProgramState state;
    EmptyStore settings;
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    Utf8ScriptEncoder encoder;
    FormServices services{state, settings, "dialog-test", dialogs, launcher, encoder};
    int programEnds = 0;
    FormRegistry forms{[this] { ++programEnds; }};
};

// Picks the root's drive with the keyboard, as a person would; false when the
// machine offers no other drive to come from. The list is first put on the
// root's neighbour without a pick, so that picking the root is a change even
// when the working folder is on it.
inline bool pickTheRootDrive(DriveList& drives) {
    const int rootIndex = drives.findText(QDir::toNativeSeparators(QDir::rootPath()));
    if (rootIndex < 0 || drives.count() < 2) return false;
    const bool neighbourBelow = rootIndex + 1 < drives.count();
    drives.setDrive(drives.itemText(neighbourBelow ? rootIndex + 1 : rootIndex - 1));
    QTest::keyClick(&drives, neighbourBelow ? Qt::Key_Up : Qt::Key_Down);
    return true;
}

// Opens a folder in the tree with a double click. A widget's double-click
// event comes after the first click's press and release.
inline void openInTree(QTreeWidget& tree, QTreeWidgetItem* folder) {
    const QPoint where = tree.visualItemRect(folder).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, where);
}

#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <algorithm>
#include <memory>
#include <string>

#include "DriveList.h"
#include "FileList.h"
#include "FolderTree.h"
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
        return static_cast<FormType*>(forms.show(name));
    }
    bool isLoaded(const char* name) const { return forms.loaded(name) != nullptr; }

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

// Picks the root's drive as a person would; false when the machine offers no
// other drive to come from. The list is first put on another drive without a
// pick, so that picking the root is a change even when the working folder is on it.
inline bool pickTheRootDrive(DriveList& drives) {
    const std::string root = QDir::toNativeSeparators(QDir::rootPath()).toStdString();
    const std::vector<std::string> all = drives.drives();
    if (all.size() < 2 || std::find(all.begin(), all.end(), root) == all.end()) return false;
    drives.setDrive(all[0] == root ? all[1] : all[0]);
    drives.pick(root);
    return true;
}

// Opens a subfolder of the tree's current folder, as a double click does.
inline void openInTree(FolderTree& tree, const std::string& subfolder) {
    tree.setPath(tree.path() + "/" + subfolder);
}

// Clicks the list's entry of that name.
inline void clickFile(FileList& list, const std::string& name) {
    for (std::size_t i = 0; i < list.entryCount(); ++i) {
        if (list.entry(i) == name) return list.clickEntry(i);
    }
    ADD_FAILURE() << name << " is not listed";
}

// Every entry of the list, in its order.
inline std::vector<std::string> listed(const FileList& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.entryCount(); ++i) names.push_back(list.entry(i));
    return names;
}

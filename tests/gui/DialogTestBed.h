#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "ConverterWatch.h"
#include "DriveList.h"
#include "FileList.h"
#include "FolderTree.h"
#include "FolderWith.h"
#include "FormCatalog.h"
#include "FormRegistry.h"
#include "FormServices.h"
#include "GuiFakes.h"
#include "StandInConverters.h"
#include "script/ScriptEncoder.h"
#include "settings/ProgramState.h"
#include "settings/SettingsStore.h"

// A store with nothing in it that forgets what is written: the dialogs never
// touch the settings, and the main window must start from an empty record.
class EmptyStore : public SettingsStore {
  public:
    std::string read(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    bool write(const std::string&, const std::string&, const std::string&,
               const std::string&) override {
        return true;
    }
    std::string location(const std::string&) const override { return "nowhere"; }
};

// Makes a folder the process's working folder for the test's lifetime: the
// dialogs' trees start there.
class WorkingFolder {
  public:
    explicit WorkingFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(before_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // The folder as the dialogs report it.
    static std::string current() { return std::filesystem::current_path().string(); }

    // The root of the drive the working folder is on, as the drive list offers it.
    static std::string root() {
        return std::filesystem::current_path().root_path().make_preferred().string();
    }

  private:
    std::filesystem::path before_;
};

// Every form of the program over fakes, with its own state, working in a
// temporary folder of its own.
struct DialogTestBed {
    explicit DialogTestBed(std::initializer_list<const char*> workingFolderEntries = {})
        : folder(workingFolderEntries), working(folder.pathText()) {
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
    StandInConverters converters;
    ConverterWatch converter{state, converters, kTestCheckLimit};
    FormServices services{state, settings, "dialog-test", dialogs, launcher, encoder, converter};
    int programEnds = 0;
    FormRegistry forms{[this] { ++programEnds; }};
};

// Picks the root's drive as a person would; false when the machine offers no
// other drive to come from. The list is first put on another drive without a
// pick, so that picking the root is a change even when the working folder is on it.
inline bool pickTheRootDrive(DriveList& drives) {
    const std::string root = WorkingFolder::root();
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

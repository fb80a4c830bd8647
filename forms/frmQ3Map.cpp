#include "frmQ3Map.h"

#include <filesystem>
#include <string_view>

#include "FolderPath.h"
#include "SettingsSaving.h"
#include "settings/PathRules.h"

namespace {

constexpr const char* kDescription =
    "Please find your q3map2.exe file in the browser. NOTE: q3map2.exe MUST be version 2.5.6 or "
    "later!";

#ifdef _WIN32
constexpr const char* kConverterPattern = "*.exe";
constexpr bool kListRunnableFilesOnly = false;
#else
// q3map2 has no extension here, so no pattern picks it out: every file is a
// candidate and only those that may be run are listed.
constexpr const char* kConverterPattern = "*";
constexpr bool kListRunnableFilesOnly = true;
#endif

constexpr const char* kChecking = "Checking this program's version...";
constexpr const char* kCheckedOnOk = "This program is checked when you press OK.";

// Checking a program runs it. A click only browses, so it runs nothing but a
// converter by its name: an editor's folder also holds its uninstaller, and
// the list holds this program itself.
bool isCheckedOnClick(const std::string& fileName) {
    constexpr std::string_view kConverterPrefix = "q3map";
    if (fileName.size() < kConverterPrefix.size()) return false;
    for (std::size_t i = 0; i < kConverterPrefix.size(); ++i) {
        const char c = fileName[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kConverterPrefix[i]) return false;
    }
    return true;
}

// The folder a stored path lies in, as the folder tree reports it; empty for
// a path without one.
std::string folderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string() : cleanFolderPath(parent.string());
}

}  // namespace

frmQ3Map::frmQ3Map(FormServices& services)
    : services_(services),
      state_(services.state),
      converter_(services.converter),
      converterListener_(converter_.listen([this] { showConverterCheck(); })),
      separator_(services.separator) {
    setCaption("Q3Map2.exe Directory");
    setBorder(FormBorder::FixedDialog);
    setClientSize(6030, 3585);

    lblDescription.setCaption(kDescription);
    lblDescription.place(240, 120, 4095, 375);
    Drive1.place(240, 600, 2055, 315);
    Dir1.place(240, 960, 2055, 1440);
    File1.place(240, 2640, 2055, 870);
    lblFile.place(2400, 1320, 3495, 615);
    lblConverterCheck.place(2400, 2040, 3495, 1455);
    OKButton.place(4680, 120, 1215, 375);
    CancelButton.place(4680, 600, 1215, 375);

    // The list starts where the tree does, at the working folder.
    File1.setPattern(kConverterPattern);
    File1.setExecutablesOnly(kListRunnableFilesOnly);
    File1.setPath(Dir1.path());

    setTabOrder({&OKButton, &CancelButton, &File1, &Dir1, &Drive1});
    OKButton.setFocus();

    Drive1.onChange = [this] { Drive1_Change(); };
    Dir1.onChange = [this] { Dir1_Change(); };
    File1.onClick = [this] { File1_Click(); };
    OKButton.onClick = [this] { OKButton_Click(); };
    CancelButton.onClick = [this] { CancelButton_Click(); };
}

frmQ3Map::~frmQ3Map() {
    converter_.stopListening(converterListener_);
}

void frmQ3Map::Form_Load() {
    lblFile.setCaption(state_.q3map);
    showConverterCheck();
    const std::string storedFolder = folderOf(state_.q3map);
    if (!storedFolder.empty() && folderExists(storedFolder)) {
        Dir1.setPath(storedFolder);
        selectStoredConverter();
    }
}

void frmQ3Map::Drive1_Change() {
    // The tree's change event moves the file list.
    Dir1.setPath(Drive1.drive());
}

void frmQ3Map::Dir1_Change() {
    File1.setPath(Dir1.path());
}

void frmQ3Map::File1_Click() {
    state_.q3map = selectedConverter();
    lblFile.setCaption(state_.q3map);
    if (isCheckedOnClick(File1.fileName())) {
        converter_.checkChosen(state_.q3map);
        return;
    }
    showConverterCheck();
}

void frmQ3Map::OKButton_Click() {
    // With no file selected lblFile still shows the converter stored (or
    // clicked) before: that one stays, and its folder is the converter's
    // folder; a folder alone is never stored as the converter.
    if (!File1.fileName().empty()) {
        state_.q3map = selectedConverter();
        state_.q3mapdir = File1.path();
    } else if (!state_.q3map.empty()) {
        state_.q3mapdir = folderOf(state_.q3map);
    }
    // The check outlives the dialog: what it learns still reaches the menu.
    if (!state_.q3map.empty() && state_.q3map != converter_.status().q3map)
        converter_.checkChosen(state_.q3map);
    saveSettingsOrSay(services_);
    hide();
    unload();
}

void frmQ3Map::CancelButton_Click() {
    hide();
    unload();
}

std::string frmQ3Map::selectedConverter() const {
    return joinPath(File1.path(), File1.fileName(), separator_);
}

void frmQ3Map::selectStoredConverter() {
    const std::string name = fileNameOf(state_.q3map, separator_);
    for (std::size_t i = 0; i < File1.fileCount(); ++i) {
        if (File1.entry(i) == name) {
            File1.select({i});
            return;
        }
    }
}

void frmQ3Map::showConverterCheck() {
    const ConverterStatus& status = converter_.status();
    if (status.q3map != state_.q3map) {
        lblConverterCheck.setCaption(state_.q3map.empty() ? std::string() : kCheckedOnOk);
        return;
    }
    if (status.q3map.empty()) {
        lblConverterCheck.setCaption({});
        return;
    }
    std::string text = status.checking ? kChecking : status.report;
    if (!status.formatNote.empty()) text += " " + status.formatNote;
    lblConverterCheck.setCaption(text);
}

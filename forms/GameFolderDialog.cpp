/*
 * A folder-picking dialog bound to one string field of the program state, picked by a pointer to
 * member in the config. Form_Load shows the stored text and moves the tree there when that folder
 * exists. Drive and tree changes show the tree's folder. OK writes that folder into the state only
 * once the label shows the tree, saves the settings and closes, while Cancel closes with the state
 * untouched.
 */
#include "GameFolderDialog.h"

#include "FolderPath.h"
#include "SettingsSaving.h"

GameFolderDialog::GameFolderDialog(const GameFolderDialogConfig& config, FormServices& services)
    : services_(services), field_(services.state.*config.field) {
    setCaption(config.caption);
    setBorder(FormBorder::FixedDialog);
    setClientSize(6030, 3195);

    lblDescription.setCaption(config.description);
    lblDescription.place(240, config.descriptionTop, 4095, 375);
    Drive1.place(240, config.driveTop, 2055, 315);
    Dir1.place(240, config.folderTop, 2055, 1440);
    lblFile.place(2400, config.fileTop, 3495, 615);
    OKButton.place(4680, 120, 1215, 375);
    CancelButton.place(4680, 600, 1215, 375);

    if (config.tabOrder == FolderTabOrder::DriveThenFolder) {
        setTabOrder({&OKButton, &CancelButton, &Drive1, &Dir1});
    } else {
        setTabOrder({&OKButton, &CancelButton, &Dir1, &Drive1});
    }
    OKButton.setFocus();

    Drive1.onChange = [this] { Drive1_Change(); };
    Dir1.onChange = [this] { Dir1_Change(); };
    OKButton.onClick = [this] { OKButton_Click(); };
    CancelButton.onClick = [this] { CancelButton_Click(); };
}

void GameFolderDialog::Form_Load() {
    lblFile.setCaption(field_);
    // A stored folder that is gone leaves the tree at the working folder, and
    // lblFile on the stored text until the person moves the tree.
    if (folderExists(field_)) {
        Dir1.setPath(field_);
        showTreeFolder();
    }
}

void GameFolderDialog::Drive1_Change() {
    Dir1.setPath(Drive1.drive());
    showTreeFolder();
}

void GameFolderDialog::Dir1_Change() {
    showTreeFolder();
}

void GameFolderDialog::OKButton_Click() {
    // If the label still shows stored text whose folder is gone, that text is kept unchanged.
    if (labelShowsTree_) field_ = Dir1.path();
    saveSettingsOrSay(services_);
    hide();
    unload();
}

void GameFolderDialog::CancelButton_Click() {
    hide();
    unload();
}

void GameFolderDialog::showTreeFolder() {
    lblFile.setCaption(Dir1.path());
    // From here on OK takes the tree's folder rather than the stored text.
    labelShowsTree_ = true;
}

#pragma once

#include <string>

#include "CommandButton.h"
#include "DriveList.h"
#include "FolderTree.h"
#include "Form.h"
#include "FormServices.h"
#include "Label.h"

// Which folder control the Tab key reaches first after the two buttons.
enum class FolderTabOrder { DriveThenFolder, FolderThenDrive };

// What sets one game's map folder dialog apart from the others.
struct GameFolderDialogConfig {
    const char* caption;
    const char* description;
    std::string ProgramState::*field;  // the game's map folder
    // Tops of lblDescription, Drive1, Dir1 and lblFile, in twips.
    int descriptionTop;
    int driveTop;
    int folderTop;
    int fileTop;
    FolderTabOrder tabOrder;
};

// Picks the folder that holds one game's maps. The tree starts at the stored
// folder when it exists; otherwise it starts at the working folder while
// lblFile keeps showing the stored one, and OK keeps the stored folder until
// the tree has been moved: OK stores what lblFile shows, and saves the
// settings at once, so that the choice outlives a program that does not end
// by Exit.
class GameFolderDialog : public Form {
  public:
    GameFolderDialog(const GameFolderDialogConfig& config, FormServices& services);

    Label lblDescription{*this, "lblDescription"};
    DriveList Drive1{*this, "Drive1"};
    FolderTree Dir1{*this, "Dir1"};
    Label lblFile{*this, "lblFile"};
    CommandButton OKButton{*this, "OKButton", "OK"};
    CommandButton CancelButton{*this, "CancelButton", "Cancel"};

  protected:
    void Form_Load() override;

  private:
    void Drive1_Change();
    void Dir1_Change();
    void OKButton_Click();
    void CancelButton_Click();

    void showTreeFolder();

    FormServices& services_;
    std::string& field_;
    // Whether lblFile shows the tree's folder rather than the stored one.
    bool labelShowsTree_ = false;
};

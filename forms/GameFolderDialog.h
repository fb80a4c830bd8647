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

// Picks the folder that holds one game's maps. The tree starts at the working
// folder rather than the stored one, while lblFile shows the stored folder
// until the tree moves; OK stores whatever the tree shows.
class GameFolderDialog : public Form {
    Q_OBJECT

  public:
    GameFolderDialog(const GameFolderDialogConfig& config, FormServices& services);

    Label* lblDescription;
    DriveList* Drive1;
    FolderTree* Dir1;
    Label* lblFile;
    CommandButton* OKButton;
    CommandButton* CancelButton;

  protected:
    void Form_Load() override;

  private:
    void Drive1_Change();
    void Dir1_Change();
    void OKButton_Click();
    void CancelButton_Click();

    std::string& field_;
};

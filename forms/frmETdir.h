/*
 * Gives the game-folder dialog Enemy Territory's caption, description, stored field and layout;
 * all behaviour comes from GameFolderDialog.
 */
#pragma once

#include "GameFolderDialog.h"

// Where the Wolfenstein: Enemy Territory maps are.
class frmETdir : public GameFolderDialog {
  public:
    // Tops in twips: description 240, drives 720, folders 1080, file 1440.
    static constexpr GameFolderDialogConfig kDesign{
        "Wolfenstein: Enemy Territory Maps Directory",
        "Use this browser to find your Wolfenstein: Enemy Territory Map folder.",
        &ProgramState::etdir,
        240,
        720,
        1080,
        1440,
        FolderTabOrder::FolderThenDrive,
    };

    explicit frmETdir(FormServices& services) : GameFolderDialog(kDesign, services) {}
};

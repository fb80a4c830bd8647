/*
 * Describes the Quake 3: Arena map folder dialog as one constant config, handed whole to
 * GameFolderDialog, which builds the window from it.
 */
#pragma once

#include "GameFolderDialog.h"

// Where the Quake 3: Arena maps are.
class frmQ3dir : public GameFolderDialog {
  public:
    static constexpr GameFolderDialogConfig kDesign{
        "Quake 3 Directory",
        "Use this browser to find your Quake 3: Arena Map folder.",
        &ProgramState::q3dir,
        240,
        720,
        1080,
        1440,
        FolderTabOrder::DriveThenFolder,
    };

    explicit frmQ3dir(FormServices& services) : GameFolderDialog(kDesign, services) {}
};

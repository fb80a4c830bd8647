/*
 * Describes the Return to Castle Wolfenstein map folder dialog as one constant config, bound to
 * ProgramState::rtcwdir and handed whole to GameFolderDialog.
 */
#pragma once

#include "GameFolderDialog.h"

// Where the Return to Castle Wolfenstein maps are.
class frmRTCWdir : public GameFolderDialog {
  public:
    // Tab order puts the folder tree first, the reverse of the Quake 3 dialog.
    static constexpr GameFolderDialogConfig kDesign{
        "Return to Castle Wolfenstein Directory",
        "Use this browser to find your Return to Castle Wolfenstein Map folder.",
        &ProgramState::rtcwdir,
        120,
        600,
        960,
        1320,
        FolderTabOrder::FolderThenDrive,
    };

    explicit frmRTCWdir(FormServices& services) : GameFolderDialog(kDesign, services) {}
};

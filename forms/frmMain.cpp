#include "frmMain.h"

#include "DecompileRun.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "PathRules.h"
#include "Settings.h"

namespace {

constexpr const char* kNoFileSelected = "(No File Selected)";
constexpr double kLargeButtonPoints = 18;

}  // namespace

frmMain::frmMain(FormServices& services) : services_(services), state_(services.state) {
    setCaption("Corvane BSP Decompiler");
    setBorder(FormBorder::FixedSingle);
    setMinimiseButton(true);
    setClientSize(5910, 3510);

    filFile.setPattern("*.bsp");
    filFile.place(1320, 120, 2895, 1455);
    Command3.place(120, 1560, 1095, 375);
    Check1.setValue(1);
    Check1.setToolTip("Pause after Decompile");
    Check1.place(1560, 1680, 2415, 255);
    Command1.setFontPoints(kLargeButtonPoints);
    Command1.place(360, 2040, 2415, 615);
    Command2.setFontPoints(kLargeButtonPoints);
    Command2.place(2760, 2040, 2415, 615);
    Label1.place(1080, 2760, 855, 255);
    lblBSP.setCaption(kNoFileSelected);
    lblBSP.setToolTip("Currently selected file");
    lblBSP.place(2040, 2760, 3495, 495);

    CommonDialog1.setDefaultExt("BSP");
    CommonDialog1.setDialogTitle("Browse for BSP files");
    CommonDialog1.setFilter("BSP file (*.bsp)|*.bsp");

    setTabOrder({&filFile, &Command1, &Command2, &Check1, &Command3});

    // No game mode is checked at design time; ListRefresh checks one.
    for (MenuItem* mode : {&itemModeQ3, &itemModeET, &itemModeRTCW}) mode->setChecked(false);
    itemExit.setShortcut("Ctrl+X");

    filFile.onClick = [this] { filFile_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    itemQ3map.onClick = [this] { itemQ3map_Click(); };
    itemQ3dir.onClick = [this] { itemQ3dir_Click(); };
    itemRTCWdir.onClick = [this] { itemRTCWdir_Click(); };
    itemETdir.onClick = [this] { itemETdir_Click(); };
    itemModeQ3.onClick = [this] { itemModeQ3_Click(); };
    itemModeET.onClick = [this] { itemModeET_Click(); };
    itemModeRTCW.onClick = [this] { itemModeRTCW_Click(); };
    itemExit.onClick = [this] { itemExit_Click(); };
    mnuAbout.onClick = [this] { mnuAbout_Click(); };
}

void frmMain::ListRefresh() {
    switch (state_.gamemode) {
        case kGameRTCW:
            itemModeRTCW.setChecked(true);
            break;
        case kGameET:
            itemModeET.setChecked(true);
            break;
        default:
            itemModeQ3.setChecked(true);
            break;
    }
    if (itemModeQ3.checked()) {
        filFile.setPath(state_.q3dir);
    } else if (itemModeET.checked()) {
        filFile.setPath(state_.etdir);
    } else if (itemModeRTCW.checked()) {
        filFile.setPath(state_.rtcwdir);
    }
}

void frmMain::showSelection() {
    lblBSP.setCaption(state_.bspPath.empty() ? kNoFileSelected : state_.bspPath);
}

void frmMain::Form_Load() {
    SettingsLoad(state_, services_.settings, services_.application);
    ListRefresh();
}

void frmMain::Form_Unload() {
    SettingsSave(state_, services_.settings, services_.application);
}

void frmMain::itemExit_Click() {
    SettingsSave(state_, services_.settings, services_.application);
    forms().end();
}

void frmMain::Command3_Click() {
    ListRefresh();
}

void frmMain::itemModeQ3_Click() {
    selectGameMode(kGameQuake3);
}

void frmMain::itemModeRTCW_Click() {
    selectGameMode(kGameRTCW);
}

void frmMain::itemModeET_Click() {
    selectGameMode(kGameET);
}

// Checks the mode's item alone, stores the mode and lists that game's folder.
void frmMain::selectGameMode(GameMode mode) {
    itemModeQ3.setChecked(mode == kGameQuake3);
    itemModeRTCW.setChecked(mode == kGameRTCW);
    itemModeET.setChecked(mode == kGameET);
    state_.gamemode = mode;
    ListRefresh();
}

void frmMain::filFile_Click() {
    if (filFile.fileName().empty()) return;
    state_.bspPath = joinPath(filFile.path(), filFile.fileName(), services_.separator);
    showSelection();
    state_.pickedByBrowse = false;
}

void frmMain::Command2_Click() {
    CommonDialog1.showOpen(this);
    if (CommonDialog1.fileTitle().empty()) return;
    state_.bspPath = CommonDialog1.fileName();
    showSelection();
    state_.pickedByBrowse = true;
}

void frmMain::Command1_Click() {
    const WindowInputs inputs{Check1.value() == 1, filFile.path(), CommonDialog1.fileTitle()};
    // A map built for another game can switch the mode, as the Game Mode menu does.
    DecompileServices services{services_.dialogs, services_.launcher, services_.encoder,
                               services_.separator,
                               [this](GameMode mode) { selectGameMode(mode); }};
    DecompileRun(state_, inputs, services);
    showSelection();
}

// The dialogs open through the registry (see FormCatalog.cpp): one instance
// each, and an open one only comes to the front.
void frmMain::itemQ3map_Click() {
    forms().show(kFrmQ3Map);
}

void frmMain::itemQ3dir_Click() {
    forms().show(kFrmQ3dir);
}

void frmMain::itemRTCWdir_Click() {
    forms().show(kFrmRTCWdir);
}

void frmMain::itemETdir_Click() {
    forms().show(kFrmETdir);
}

void frmMain::mnuAbout_Click() {
    forms().show(kFrmAbout);
}

#include "frmMain.h"

#include <QMenuBar>

#include "ClassicFont.h"
#include "DecompileRun.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "PathRules.h"
#include "Settings.h"
#include "Twips.h"

namespace {

constexpr const char* kNoFileSelected = "(No File Selected)";
constexpr double kLargeButtonPoints = 18;

}  // namespace

frmMain::frmMain(FormServices& services) : services_(services), state_(services.state) {
    setWindowTitle(QStringLiteral("Corvane BSP Decompiler"));
    setFixedBorder(/*withMinimiseButton=*/true);
    setClientSizeInTwips(5910, 3510);
    buildMenu();
    buildControls();
}

void frmMain::buildMenu() {
    mnuSettings = menuBar()->addMenu(QStringLiteral("&Settings"));
    mnuSettings->setObjectName(QStringLiteral("mnuSettings"));
    itemQ3map =
        new MenuItem(QStringLiteral("itemQ3map"), QStringLiteral("&Q3Map2 Directory"), this);
    itemQ3dir =
        new MenuItem(QStringLiteral("itemQ3dir"), QStringLiteral("Qu&ake 3 Map Directory"), this);
    itemRTCWdir =
        new MenuItem(QStringLiteral("itemRTCWdir"), QStringLiteral("&RTCW Directory"), this);
    itemETdir = new MenuItem(QStringLiteral("itemETdir"),
                             QStringLiteral("&Wolfenstein: Enemy Territory Directory"), this);
    itemModeQ3 = new MenuItem(QStringLiteral("itemModeQ3"), QStringLiteral("&Quake 3"), this);
    itemModeET =
        new MenuItem(QStringLiteral("itemModeET"), QStringLiteral("Enemy Territory"), this);
    itemModeRTCW = new MenuItem(QStringLiteral("itemModeRTCW"), QStringLiteral("&RTCW"), this);
    itemExit = new MenuItem(QStringLiteral("itemExit"), QStringLiteral("&Exit"), this);
    itemExit->action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuAbout = new MenuItem(QStringLiteral("mnuAbout"), QStringLiteral("About"), this);

    mnuSettings->addAction(itemQ3map->action());
    mnuSettings->addSeparator()->setObjectName(QStringLiteral("itemNothing"));
    mnuSettings->addAction(itemQ3dir->action());
    mnuSettings->addAction(itemRTCWdir->action());
    mnuSettings->addAction(itemETdir->action());
    mnuSettings->addSeparator()->setObjectName(QStringLiteral("itemNothing2"));
    mnuGame = mnuSettings->addMenu(QStringLiteral("&Game Mode"));
    mnuGame->setObjectName(QStringLiteral("mnuGame"));
    mnuGame->addAction(itemModeQ3->action());
    mnuGame->addAction(itemModeET->action());
    mnuGame->addAction(itemModeRTCW->action());
    mnuSettings->addAction(itemExit->action());
    menuBar()->addAction(mnuAbout->action());
    // Ctrl+X must work while the menu is closed.
    addAction(itemExit->action());

    // Only the game modes show a check mark.
    for (MenuItem* item : {itemQ3map, itemQ3dir, itemRTCWdir, itemETdir, itemExit, mnuAbout}) {
        item->action()->setCheckable(false);
    }

    connect(itemQ3map, &MenuItem::click, this, &frmMain::itemQ3map_Click);
    connect(itemQ3dir, &MenuItem::click, this, &frmMain::itemQ3dir_Click);
    connect(itemRTCWdir, &MenuItem::click, this, &frmMain::itemRTCWdir_Click);
    connect(itemETdir, &MenuItem::click, this, &frmMain::itemETdir_Click);
    connect(itemModeQ3, &MenuItem::click, this, &frmMain::itemModeQ3_Click);
    connect(itemModeET, &MenuItem::click, this, &frmMain::itemModeET_Click);
    connect(itemModeRTCW, &MenuItem::click, this, &frmMain::itemModeRTCW_Click);
    connect(itemExit, &MenuItem::click, this, &frmMain::itemExit_Click);
    connect(mnuAbout, &MenuItem::click, this, &frmMain::mnuAbout_Click);
}

void frmMain::buildControls() {
    QWidget* area = client();

    filFile = new FileList(QStringLiteral("filFile"), area);
    filFile->setPattern(QStringLiteral("*.bsp"));
    placeInTwips(*filFile, 1320, 120, 2895, 1455);

    Command3 = new CommandButton(QStringLiteral("Command3"), QStringLiteral("&Refresh"), area);
    placeInTwips(*Command3, 120, 1560, 1095, 375);

    Check1 = new CheckBox(QStringLiteral("Check1"), QStringLiteral("Pause after Decompile"), area);
    Check1->setValue(1);
    Check1->setToolTip(QStringLiteral("Pause after Decompile"));
    placeInTwips(*Check1, 1560, 1680, 2415, 255);

    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("&Decompile"), area);
    Command1->setFont(classicFont(kLargeButtonPoints));
    placeInTwips(*Command1, 360, 2040, 2415, 615);

    Command2 = new CommandButton(QStringLiteral("Command2"), QStringLiteral("&Browse"), area);
    Command2->setFont(classicFont(kLargeButtonPoints));
    placeInTwips(*Command2, 2760, 2040, 2415, 615);

    Label1 = new Label(QStringLiteral("Label1"), QStringLiteral("Current File:"), area);
    placeInTwips(*Label1, 1080, 2760, 855, 255);

    lblBSP = new Label(QStringLiteral("lblBSP"), QString::fromLatin1(kNoFileSelected), area);
    lblBSP->setToolTip(QStringLiteral("Currently selected file"));
    placeInTwips(*lblBSP, 2040, 2760, 3495, 495);

    CommonDialog1 = new OpenFileChooser(QStringLiteral("CommonDialog1"), this);
    CommonDialog1->setDefaultExt(QStringLiteral("BSP"));
    CommonDialog1->setDialogTitle(QStringLiteral("Browse for BSP files"));
    CommonDialog1->setFilter(QStringLiteral("BSP file (*.bsp)|*.bsp"));

    setTabOrder(filFile, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Check1);
    setTabOrder(Check1, Command3);

    connect(filFile, &FileList::click, this, &frmMain::filFile_Click);
    connect(Command3, &CommandButton::clicked, this, &frmMain::Command3_Click);
    connect(Command1, &CommandButton::clicked, this, &frmMain::Command1_Click);
    connect(Command2, &CommandButton::clicked, this, &frmMain::Command2_Click);
}

void frmMain::ListRefresh() {
    switch (state_.gamemode) {
        case kGameRTCW:
            itemModeRTCW->setChecked(true);
            break;
        case kGameET:
            itemModeET->setChecked(true);
            break;
        default:
            itemModeQ3->setChecked(true);
            break;
    }
    if (itemModeQ3->checked()) {
        filFile->setPath(QString::fromStdString(state_.q3dir));
    } else if (itemModeET->checked()) {
        filFile->setPath(QString::fromStdString(state_.etdir));
    } else if (itemModeRTCW->checked()) {
        filFile->setPath(QString::fromStdString(state_.rtcwdir));
    }
}

void frmMain::showSelection() {
    lblBSP->setCaption(state_.bspPath.empty() ? QString::fromLatin1(kNoFileSelected)
                                              : QString::fromStdString(state_.bspPath));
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
    itemModeQ3->setChecked(mode == kGameQuake3);
    itemModeRTCW->setChecked(mode == kGameRTCW);
    itemModeET->setChecked(mode == kGameET);
    state_.gamemode = mode;
    ListRefresh();
}

void frmMain::filFile_Click() {
    if (filFile->fileName().isEmpty()) return;
    state_.bspPath = joinPath(filFile->path().toStdString(), filFile->fileName().toStdString(),
                              services_.separator);
    showSelection();
    state_.pickedByBrowse = false;
}

void frmMain::Command2_Click() {
    CommonDialog1->showOpen(this);
    if (CommonDialog1->fileTitle().isEmpty()) return;
    state_.bspPath = CommonDialog1->fileName().toStdString();
    showSelection();
    state_.pickedByBrowse = true;
}

void frmMain::Command1_Click() {
    const WindowInputs inputs{Check1->value() == 1, filFile->path().toStdString(),
                              CommonDialog1->fileTitle().toStdString()};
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

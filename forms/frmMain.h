#pragma once

#include <QMenu>

#include "CheckBox.h"
#include "CommandButton.h"
#include "FileList.h"
#include "Form.h"
#include "FormServices.h"
#include "Label.h"
#include "MenuItem.h"
#include "OpenFileChooser.h"

// The main window: the current game's maps, the game mode, the settings
// dialogs, and Decompile.
class frmMain : public Form {
    Q_OBJECT

  public:
    explicit frmMain(FormServices& services);

    // Checks the current game's menu item and lists that game's map folder.
    void ListRefresh();

    FileList* filFile;
    CommandButton* Command3;
    CheckBox* Check1;
    CommandButton* Command1;
    CommandButton* Command2;
    Label* Label1;
    Label* lblBSP;
    OpenFileChooser* CommonDialog1;

    QMenu* mnuSettings;
    MenuItem* itemQ3map;
    MenuItem* itemQ3dir;
    MenuItem* itemRTCWdir;
    MenuItem* itemETdir;
    QMenu* mnuGame;
    MenuItem* itemModeQ3;
    MenuItem* itemModeET;
    MenuItem* itemModeRTCW;
    MenuItem* itemExit;
    MenuItem* mnuAbout;

  protected:
    void Form_Load() override;
    void Form_Unload() override;

  private:
    void buildMenu();
    void buildControls();
    void showSelection();
    void selectGameMode(GameMode mode);

    void itemExit_Click();
    void Command3_Click();
    void itemModeQ3_Click();
    void itemModeRTCW_Click();
    void itemModeET_Click();
    void filFile_Click();
    void Command2_Click();
    void Command1_Click();
    void itemQ3map_Click();
    void itemQ3dir_Click();
    void itemRTCWdir_Click();
    void itemETdir_Click();
    void mnuAbout_Click();

    FormServices& services_;
    ProgramState& state_;
};

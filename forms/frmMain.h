#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CheckBox.h"
#include "CommandButton.h"
#include "DecompileResults.h"
#include "FileList.h"
#include "Form.h"
#include "FormServices.h"
#include "Label.h"
#include "MapPreviewPane.h"
#include "Menu.h"
#include "MenuItem.h"
#include "OpenFileChooser.h"
#include "ResultsList.h"
#include "archives/ArchiveMap.h"
#include "archives/FolderArchiveMaps.h"
#include "decompile/DecompileBatch.h"
#include "decompile/DecompileRun.h"

// The main window: the current game's maps, the game mode, the settings
// dialogs, and Decompile.
class frmMain : public Form {
  public:
    explicit frmMain(FormServices& services);
    ~frmMain() override;

    // Checks the current game's menu item and lists that game's map folder.
    void ListRefresh();

    // In tab order: Windows then need not reorder the controls' windows.
    FileList filFile{*this, "filFile", FileList::Selection::Several};
    CommandButton Command1{*this, "Command1", "&Decompile"};
    CommandButton Command2{*this, "Command2", "&Browse"};
    CheckBox Check1{*this, "Check1", "Pause after Decompile"};
    CommandButton Command3{*this, "Command3", "&Refresh"};
    Label Label1{*this, "Label1", "Current File:"};
    Label lblBSP{*this, "lblBSP"};
    Label lblProgress{*this, "lblProgress"};
    ResultsList lstResults{*this, "lstResults"};
    Picture picPreview{*this, "picPreview"};
    Label lblPreview{*this, "lblPreview"};
    OpenFileChooser CommonDialog1{"CommonDialog1"};

    Menu mnuSettings{*this, "mnuSettings", "&Settings"};
    MenuItem itemQ3map{mnuSettings, "itemQ3map", "&Q3Map2 Directory"};
    MenuSeparator itemNothing{mnuSettings, "itemNothing"};
    MenuItem itemQ3dir{mnuSettings, "itemQ3dir", "Qu&ake 3 Map Directory"};
    MenuItem itemRTCWdir{mnuSettings, "itemRTCWdir", "&RTCW Directory"};
    MenuItem itemETdir{mnuSettings, "itemETdir", "&Wolfenstein: Enemy Territory Directory"};
    MenuSeparator itemNothing2{mnuSettings, "itemNothing2"};
    Menu mnuGame{mnuSettings, "mnuGame", "&Game Mode"};
    MenuItem itemModeQ3{mnuGame, "itemModeQ3", "&Quake 3"};
    MenuItem itemModeET{mnuGame, "itemModeET", "Enemy Territory"};
    MenuItem itemModeRTCW{mnuGame, "itemModeRTCW", "&RTCW"};
    Menu mnuFormat{mnuSettings, "mnuFormat", "Output &Format"};
    MenuItem itemFormatQ3{mnuFormat, "itemFormatQ3", "&Quake 3 (map)"};
    MenuItem itemFormatBP{mnuFormat, "itemFormatBP", "&Brush primitives (map_bp)"};
    MenuItem itemFormat220{mnuFormat, "itemFormat220", "&Valve 220 (map_220)"};
    MenuSeparator itemNothing3{mnuSettings, "itemNothing3"};
    MenuItem itemExit{mnuSettings, "itemExit", "&Exit"};
    MenuItem mnuAbout{*this, "mnuAbout", "About"};

    // The smallest client area, which is the window as first drawn.
    static constexpr TwipsSize kDesignClientSize{5910, 5670};

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize() override;
    void Form_FilesDropped(const std::vector<std::string>& paths) override;

  private:
    // Places every control for a client area of this size: at the design size
    // as drawn; the extra height goes to the map list and the results, the
    // extra width to the results and the lines above them.
    void placeControls(TwipsSize client);
    void saveSettings();
    void showSelection();
    // The selected map's picture in the pane beside the list.
    void showPreview();
    // Tells, in the empty list, where the current game's map folder is chosen.
    void showFolderHint();
    // Takes several dropped maps and archives as one selection; nothing when
    // the person cancels the choice of an archive's map.
    void selectDropped(const std::vector<std::string>& paths);
    // The maps selected in the list, in list order.
    std::vector<BatchMap> selectedMaps() const;
    // What Decompile takes from the window when it is pressed.
    struct Pressed {
        std::vector<BatchMap> maps;  // the maps selected in the list
        ProgramState selection;      // the current file
        WindowInputs inputs;
    };
    void decompile(const Pressed& pressed);
    void converterChecked();
    void decompileOne(const Pressed& pressed);
    void decompileSeveral(const Pressed& pressed);
    DecompileServices decompileServices(ProgramState& run);
    void clearSelectionOf(const std::string& bspPath, const std::string& archiveEntry);
    void selectGameMode(GameMode mode);
    void selectFormat(const char* format);
    // Checks the chosen format's item and enables the formats the converter writes.
    void showFormats();
    void selectListedArchiveEntry(std::size_t extraIndex);
    void selectFromBrowsedArchive(const std::string& archivePath);
    std::optional<std::string> pickArchiveMap(const std::string& archivePath,
                                              const std::string& archiveTitle);

    void itemExit_Click();
    void Command3_Click();
    void itemModeQ3_Click();
    void itemModeRTCW_Click();
    void itemModeET_Click();
    void itemFormatQ3_Click();
    void itemFormatBP_Click();
    void itemFormat220_Click();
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
    int converterListener_;
    // What the list shows after the folder's own files, in its order: the
    // archives' maps, the archives that could not be read, then the maps
    // whose names are not text.
    FolderArchiveMaps archiveMaps_;
    // Several maps dropped on the window, decompiled together; empty when the
    // selection came another way.
    std::vector<BatchMap> droppedMaps_;
    DecompileResults results_;
    MapPreviewPane preview_{picPreview, lblPreview};
    // Decompiles pressed while the converter was being checked, or before the
    // check of the stored one, which waits for the first paint, had started.
    std::vector<Pressed> afterConverterCheck_;
    bool storedCheckPending_ = false;
};

#include "frmMain.h"

#include <algorithm>
#include <optional>

#include "Desktop.h"
#include "DroppedFiles.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "ListChooser.h"
#include "SettingsSaving.h"
#include "WindowPlacementSettings.h"
#include "archives/ArchiveMapNames.h"
#include "decompile/DecompileBatch.h"
#include "decompile/DecompileRun.h"
#include "decompile/MapSelection.h"
#include "settings/OutputFormat.h"
#include "settings/PathRules.h"
#include "settings/Settings.h"

namespace {

constexpr double kLargeButtonPoints = 18;
constexpr const char* kSelectedFileTip = "Currently selected file";
constexpr const char* kBrowseFilter =
    "BSP file (*.bsp)|*.bsp|Quake 3 archive (*.pk3)|*.pk3|Maps and archives (*.bsp;*.pk3)|"
    "*.bsp;*.pk3";

// An archive that cannot be read stays in the list, so the person sees it
// and, on a click, learns what is wrong with it.
std::string unreadableArchiveCaption(const UnreadableArchive& archive, char separator) {
    return fileNameOf(archive.archivePath, separator) + "  (cannot be read)";
}

// A menu item's caption as the person reads it: without its access key marks.
std::string readCaption(const std::string& caption) {
    std::string read;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        read += caption[i];
    }
    return read;
}

}  // namespace

frmMain::frmMain(FormServices& services)
    : services_(services),
      state_(services.state),
      converterListener_(services.converter.listen([this] { converterChecked(); })),
      results_(lstResults, lblProgress, services.launcher, services.fileWatcher,
               services.openFolder ? services.openFolder : openFolderInFileManager) {
    setCaption("Corvane BSP Decompiler");
    setBorder(FormBorder::Sizable);
    setMinimiseButton(true);
    setMinimumClientSize(kDesignClientSize.width, kDesignClientSize.height);
    setClientSize(kDesignClientSize.width, kDesignClientSize.height);
    setAcceptsDroppedFiles(true);

    filFile.setPattern("*.bsp");
    filFile.setNotedPattern("*.pk3;*.bsp");
    Check1.setValue(1);
    Check1.setToolTip("Pause after Decompile");
    Command1.setFontPoints(kLargeButtonPoints);
    Command2.setFontPoints(kLargeButtonPoints);
    lblBSP.setCaption(kNoFileSelected);
    lblBSP.setToolTip(kSelectedFileTip);
    lblBSP.setElidedInMiddle(true);
    lstResults.setToolTip("Double-click a written map to open its folder");
    placeControls(kDesignClientSize);

    CommonDialog1.setDefaultExt("BSP");
    CommonDialog1.setDialogTitle("Browse for BSP files");
    CommonDialog1.setFilter(kBrowseFilter);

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
    itemFormatQ3.onClick = [this] { itemFormatQ3_Click(); };
    itemFormatBP.onClick = [this] { itemFormatBP_Click(); };
    itemFormat220.onClick = [this] { itemFormat220_Click(); };
    itemExit.onClick = [this] { itemExit_Click(); };
    mnuAbout.onClick = [this] { mnuAbout_Click(); };
}

frmMain::~frmMain() {
    services_.converter.stopListening(converterListener_);
}

void frmMain::placeControls(TwipsSize client) {
    const int wider = std::max(0, client.width - kDesignClientSize.width);
    const int taller = std::max(0, client.height - kDesignClientSize.height);
    // Half the extra height lengthens the map list, the rest the results.
    const int listTaller = taller / 2;
    const int down = listTaller;
    filFile.place(1320, 120, 2895, 1455 + listTaller);
    Command3.place(120, 1560 + down, 1095, 375);
    Check1.place(1560, 1680 + down, 2415, 255);
    Command1.place(360, 2040 + down, 2415, 615);
    Command2.place(2760, 2040 + down, 2415, 615);
    Label1.place(1080, 2760 + down, 855, 255);
    lblBSP.place(2040, 2760 + down, 3495 + wider, 495);
    lblProgress.place(120, 3300 + down, 5670 + wider, 255);
    lstResults.place(120, 3600 + down, 5670 + wider, 1950 + taller - listTaller);
    // The preview beside the list, its caption at the list's foot.
    constexpr int kPreviewCaptionHeight = 495;
    constexpr int kPreviewGap = 60;
    picPreview.place(4335, 120, 1455 + wider,
                     1455 + listTaller - kPreviewCaptionHeight - kPreviewGap);
    lblPreview.place(4335, 1575 + listTaller - kPreviewCaptionHeight, 1455 + wider,
                     kPreviewCaptionHeight);
}

void frmMain::Form_Resize() {
    placeControls(clientSize());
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
    archiveMaps_ =
        listFolderArchiveMaps(filFile.path(), filFile.notedFileNames(), services_.separator);
    std::vector<std::string> captions;
    for (const ArchiveMap& map : archiveMaps_.maps) captions.push_back(map.caption);
    for (const UnreadableArchive& archive : archiveMaps_.problems)
        captions.push_back(unreadableArchiveCaption(archive, services_.separator));
    for (const UnreadableMapName& map : archiveMaps_.unreadableNames)
        captions.push_back(map.shownName + "  (rename to decompile)");
    filFile.setExtraEntries(captions);
    showFolderHint();
}

void frmMain::showFolderHint() {
    const MenuItem& folderItem = itemModeET.checked()     ? itemETdir
                                 : itemModeRTCW.checked() ? itemRTCWdir
                                                          : itemQ3dir;
    filFile.setEmptyText(filFile.path().empty() ? "Choose your maps folder: Settings, " +
                                                      readCaption(folderItem.caption())
                                                : std::string());
}

void frmMain::showSelection() {
    const std::size_t selected = !droppedMaps_.empty() ? droppedMaps_.size()
                                 : state_.bspPath.empty() || state_.pickedByBrowse
                                     ? 1
                                     : selectedMaps().size();
    showPreview();
    const std::string caption = selectionCaption(state_, services_.separator);
    lblBSP.setToolTip(state_.bspPath.empty() ? kSelectedFileTip : caption);
    if (selected < 2) {
        lblBSP.setCaption(caption);
        return;
    }
    lblBSP.setCaption(caption + " (and " + std::to_string(selected - 1) +
                      (selected == 2 ? " more map)" : " more maps)"));
}

void frmMain::showPreview() {
    if (state_.bspPath.empty()) {
        preview_.clear();
        return;
    }
    // A map found with Browse or dropped has its own folder for neighbours.
    const std::string folder = state_.pickedByBrowse || !droppedMaps_.empty()
                                   ? folderOf(state_.bspPath, services_.separator)
                                   : filFile.path();
    PreviewSource source{.listedFolder = folder, .separator = services_.separator};
    if (state_.archiveEntry.empty()) {
        source.bspPath = state_.bspPath;
    } else {
        source.archivePath = state_.bspPath;
        source.entryName = state_.archiveEntry;
    }
    preview_.show(source);
}

// Maps inside archives count like loose ones; an archive that cannot be read
// is left out.
std::vector<BatchMap> frmMain::selectedMaps() const {
    std::vector<BatchMap> maps;
    for (std::size_t entry : filFile.selectedEntries()) {
        if (entry < filFile.fileCount()) {
            const std::string name = filFile.entry(entry);
            maps.push_back({joinPath(filFile.path(), name, services_.separator), name});
            continue;
        }
        const std::size_t extra = entry - filFile.fileCount();
        if (extra >= archiveMaps_.maps.size()) continue;
        ProgramState picked;
        selectListedArchiveMap(picked, archiveMaps_.maps[extra], filFile.path(),
                               services_.separator);
        maps.push_back({picked.bspPath, archiveMaps_.maps[extra].caption, picked.archiveEntry,
                        picked.archiveMapPath});
    }
    return maps;
}

void frmMain::Form_Load() {
    SettingsLoad(state_, services_.settings, services_.application);
    if (const std::optional<FormPlacement> placement =
            loadWindowPlacement(services_.settings, services_.application))
        setPlacement(*placement);
    ListRefresh();
    showFormats();
    // Until the converter has answered, only the plain format is offered. It
    // is asked once the window is on the screen: running it is no part of the
    // first picture.
    if (!state_.q3map.empty()) {
        storedCheckPending_ = true;
        afterFirstPaint([this] {
            storedCheckPending_ = false;
            // A converter chosen meanwhile is being checked already.
            if (services_.converter.status().q3map.empty() && !state_.q3map.empty())
                services_.converter.checkStored(state_.q3map);
            // No check to wait for after all: what was pressed meanwhile goes on now.
            if (!services_.converter.status().checking) converterChecked();
        });
    }
}

void frmMain::Form_Unload() {
    saveSettings();
}

void frmMain::itemExit_Click() {
    saveSettings();
    forms().end();
}

void frmMain::saveSettings() {
    saveSettingsOrSay(services_);
    saveWindowPlacement(placement(), services_.settings, services_.application);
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

void frmMain::itemFormatQ3_Click() {
    selectFormat(kFormatQuake3);
}

void frmMain::itemFormatBP_Click() {
    selectFormat(kFormatBrushPrimitives);
}

void frmMain::itemFormat220_Click() {
    selectFormat(kFormatValve220);
}

void frmMain::selectFormat(const char* format) {
    state_.format = format;
    showFormats();
}

void frmMain::showFormats() {
    struct FormatItem {
        MenuItem& item;
        const char* format;
    };
    for (const FormatItem& entry :
         {FormatItem{itemFormatQ3, kFormatQuake3}, FormatItem{itemFormatBP, kFormatBrushPrimitives},
          FormatItem{itemFormat220, kFormatValve220}}) {
        entry.item.setChecked(state_.format == entry.format);
        entry.item.setEnabled(converterWrites(entry.format, state_.converterFormats));
    }
}

// The entry clicked last names the selection, whether it is a loose map or
// one inside an archive, and the label counts the others selected with it.
// When Ctrl+click took that entry out, the last map still selected stands in.
void frmMain::filFile_Click() {
    droppedMaps_.clear();
    std::optional<std::size_t> named = filFile.currentEntry();
    if (!named) {
        const std::vector<std::size_t> selected = filFile.selectedEntries();
        if (selected.empty()) return;
        named = selected.back();
        if (*named >= filFile.fileCount() + archiveMaps_.maps.size()) return;
    }
    if (*named >= filFile.fileCount()) {
        selectListedArchiveEntry(*named - filFile.fileCount());
        return;
    }
    selectLooseMap(state_, joinPath(filFile.path(), filFile.entry(*named), services_.separator),
                   false);
    showSelection();
}

void frmMain::selectListedArchiveEntry(std::size_t extraIndex) {
    if (extraIndex < archiveMaps_.maps.size()) {
        selectListedArchiveMap(state_, archiveMaps_.maps[extraIndex], filFile.path(),
                               services_.separator);
        showSelection();
        return;
    }
    const std::size_t problemIndex = extraIndex - archiveMaps_.maps.size();
    if (problemIndex < archiveMaps_.problems.size()) {
        services_.dialogs.message(archiveMaps_.problems[problemIndex].problem, kErrorTitle);
        return;
    }
    const std::size_t nameIndex = problemIndex - archiveMaps_.problems.size();
    if (nameIndex < archiveMaps_.unreadableNames.size())
        services_.dialogs.message(archiveMaps_.unreadableNames[nameIndex].problem, kErrorTitle);
}

void frmMain::Command2_Click() {
    const bool chosen = CommonDialog1.showOpen(this);
    if (CommonDialog1.fileTitle().empty()) return;
    droppedMaps_.clear();
    if (!isArchiveFileName(CommonDialog1.fileTitle())) {
        selectLooseMap(state_, CommonDialog1.fileName(), true);
        showSelection();
        return;
    }
    // Cancelling the chooser must not ask again which map of the archive
    // chosen last time.
    if (chosen) selectFromBrowsedArchive(CommonDialog1.fileName());
}

// The map of an archive that is meant: its only one, or the one the person
// picks of several; nothing when the archive cannot be read (which is said)
// or the choice is cancelled.
std::optional<std::string> frmMain::pickArchiveMap(const std::string& archivePath,
                                                   const std::string& archiveTitle) {
    const BrowsedArchiveMaps browsed = browsedArchiveMaps(archivePath);
    if (!browsed.problem.empty()) {
        services_.dialogs.message(browsed.problem, kErrorTitle);
        return std::nullopt;
    }
    if (browsed.entryNames.size() == 1) return browsed.entryNames.front();
    const std::optional<std::size_t> choice = chooseFromList(
        this, {"Maps in " + archiveTitle, "Choose the map to decompile:", browsed.entryNames});
    if (!choice) return std::nullopt;
    return browsed.entryNames[*choice];
}

// One map is selected at once; of several the person picks one.
void frmMain::selectFromBrowsedArchive(const std::string& archivePath) {
    const std::optional<std::string> entry = pickArchiveMap(archivePath, CommonDialog1.fileTitle());
    if (!entry) return;
    selectBrowsedArchiveMap(state_, archivePath, *entry, services_.separator);
    showSelection();
}

// One file is taken as Browse takes it; several make one selection, each
// archive offering its maps as Browse does.
void frmMain::Form_FilesDropped(const std::vector<std::string>& paths) {
    const DroppedFiles dropped = sortDroppedFiles(paths, services_.separator);
    if (!dropped.refusal.empty()) {
        services_.dialogs.message(dropped.refusal, kErrorTitle);
        return;
    }
    if (dropped.paths.size() > 1) {
        selectDropped(dropped.paths);
        return;
    }
    CommonDialog1.takeChoice(dropped.paths[0]);
    droppedMaps_.clear();
    filFile.select({});
    if (isArchiveFileName(CommonDialog1.fileTitle())) {
        selectFromBrowsedArchive(CommonDialog1.fileName());
        return;
    }
    selectLooseMap(state_, CommonDialog1.fileName(), true);
    showSelection();
}

void frmMain::selectDropped(const std::vector<std::string>& paths) {
    const char separator = services_.separator;
    std::vector<BatchMap> maps;
    for (const std::string& path : paths) {
        const std::string name = fileNameOf(path, separator);
        if (!isArchiveFileName(name)) {
            maps.push_back({path, name});
            continue;
        }
        const std::optional<std::string> entry = pickArchiveMap(path, name);
        if (!entry) return;
        ProgramState map;
        selectBrowsedArchiveMap(map, path, *entry, separator);
        maps.push_back(
            {map.bspPath, selectionCaption(map, separator), map.archiveEntry, map.archiveMapPath});
    }
    // The first map stands for the selection, as the first of several
    // selected in the list does.
    const BatchMap& first = maps.front();
    selectLooseMap(state_, first.bspPath, true);
    state_.archiveEntry = first.archiveEntry;
    state_.archiveMapPath = first.archiveMapPath;
    filFile.select({});
    droppedMaps_ = maps;
    showSelection();
}

void frmMain::Command1_Click() {
    // Several maps dropped on the window go in one run. A map chosen with
    // Browse is decompiled alone; several selected in the list (Ctrl+A needs
    // no click) go in one run.
    const std::vector<BatchMap> selected = droppedMaps_.size() > 1 ? droppedMaps_
                                           : state_.pickedByBrowse ? std::vector<BatchMap>{}
                                                                   : selectedMaps();
    if (state_.bspPath.empty() && selected.size() == 1) {
        if (selected[0].archiveEntry.empty()) {
            selectLooseMap(state_, selected[0].bspPath, false);
        } else {
            state_.bspPath = selected[0].bspPath;
            state_.archiveEntry = selected[0].archiveEntry;
            state_.archiveMapPath = selected[0].archiveMapPath;
            state_.pickedByBrowse = false;
        }
    }
    // Everything the decompile takes from the window is taken now, as the
    // button is pressed.
    Pressed pressed{selected, state_,
                    WindowInputs{Check1.value() == 1, filFile.path(), CommonDialog1.fileTitle()}};
    // Which formats the converter writes is learnt in the background, within
    // a few seconds at most: a decompile asked for meanwhile in a format the
    // check may yet allow waits for it.
    if ((storedCheckPending_ || services_.converter.status().checking) &&
        !converterWrites(state_.format, state_.converterFormats)) {
        afterConverterCheck_.push_back(std::move(pressed));
        return;
    }
    decompile(pressed);
}

void frmMain::converterChecked() {
    showFormats();
    if (storedCheckPending_ || services_.converter.status().checking) return;
    std::vector<Pressed> waiting;
    waiting.swap(afterConverterCheck_);
    for (const Pressed& pressed : waiting) decompile(pressed);
}

void frmMain::decompile(const Pressed& pressed) {
    if (pressed.maps.size() > 1) {
        decompileSeveral(pressed);
        return;
    }
    decompileOne(pressed);
}

// A map built for another game can switch the mode, as the Game Mode menu does.
DecompileServices frmMain::decompileServices(ProgramState& run) {
    return DecompileServices{services_.dialogs, services_.launcher, services_.encoder,
                             services_.separator, [this, &run](GameMode mode) {
                                 selectGameMode(mode);
                                 run.gamemode = mode;
                             }};
}

// A decompile waits its turn with the selection as it was when Decompile was
// pressed; it works on a copy of the state so that a selection made meanwhile
// is left alone.
void frmMain::decompileOne(const Pressed& pressed) {
    const WindowInputs& inputs = pressed.inputs;
    const ProgramState& selection = pressed.selection;
    if (selection.bspPath.empty()) {
        DecompileServices services = decompileServices(state_);
        DecompileRun(state_, inputs, services);
        return;
    }
    const char separator = services_.separator;
    const std::string caption =
        isArchiveSelection(selection) ? selectionCaption(selection, separator)
        : selection.pickedByBrowse    ? inputs.chooserFileTitle
                                      : fileNameOf(selection.bspPath, separator);
    const bool queued = results_.running();
    results_.add({caption}, [this, selection, inputs, caption] {
        ProgramState run = state_;
        run.bspPath = selection.bspPath;
        run.pickedByBrowse = selection.pickedByBrowse;
        run.archiveEntry = selection.archiveEntry;
        run.archiveMapPath = selection.archiveMapPath;
        DecompileServices services = decompileServices(run);
        std::optional<LaunchedRun> launched = DecompileRun(run, inputs, services);
        state_.bspTitle = run.bspTitle;
        state_.workPath = run.workPath;
        if (!launched) return StartedDecompile{};
        clearSelectionOf(selection.bspPath, selection.archiveEntry);
        launched->maps.front().caption = caption;
        return StartedDecompile{true, {}, std::move(launched->maps), launched->statusPath};
    });
    if (queued) clearSelectionOf(selection.bspPath, selection.archiveEntry);
}

void frmMain::decompileSeveral(const Pressed& pressed) {
    std::vector<std::string> captions;
    for (const BatchMap& map : pressed.maps) captions.push_back(map.caption);
    const bool pause = pressed.inputs.pauseTicked;
    const std::string current = pressed.selection.bspPath;
    const std::string currentEntry = pressed.selection.archiveEntry;
    const bool queued = results_.running();
    results_.add(captions, [this, maps = pressed.maps, pause, current, currentEntry] {
        ProgramState run = state_;
        DecompileServices services = decompileServices(run);
        const BatchLaunch launch = DecompileBatch(run, maps, pause, services);
        if (launch.launched) clearSelectionOf(current, currentEntry);
        return StartedDecompile{launch.launched, launch.leftOut, launch.maps, launch.statusPath};
    });
    if (queued) clearSelectionOf(current, currentEntry);
}

// Once its decompile is on its way, a selection is done with; one made since
// stays.
void frmMain::clearSelectionOf(const std::string& bspPath, const std::string& archiveEntry) {
    if (state_.bspPath != bspPath || state_.archiveEntry != archiveEntry) return;
    clearSelection(state_);
    droppedMaps_.clear();
    filFile.select({});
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

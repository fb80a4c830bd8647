#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "DialogTestBed.h"
#include "FormCatalog.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "GuiFakes.h"
#include "ListChooser.h"
#include "QtBodies.h"
#include "StandInConverters.h"
#include "TempFolder.h"
#include "UserSettingsStore.h"
#include "ZipBuilder.h"
#include "frmMain.h"

namespace {

namespace fs = std::filesystem;

// A Quake 3 header with an empty lump table: enough for Decompile's check.
const std::string kMapBytes = std::string("IBSP\x2e\0\0\0", 8) + std::string(17 * 8, '\0');

// The person answering the list chooser: each ask takes the next answer.
class ScriptedChoice : public ListChoicePrompt {
  public:
    // Installs itself as the list chooser's prompt for its lifetime; copying is deleted so only
    // one object uninstalls it.
    ScriptedChoice() { setListChoicePrompt(this); }
    ~ScriptedChoice() override { setListChoicePrompt(nullptr); }
    ScriptedChoice(const ScriptedChoice&) = delete;
    ScriptedChoice& operator=(const ScriptedChoice&) = delete;
    std::optional<std::size_t> askChoice(Form*, const ListChoiceRequest& request) override {
        requests.push_back(request);
        // With no answer queued, the ask returns nothing, as a Cancel would.
        if (answers.empty()) return std::nullopt;
        const std::optional<std::size_t> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<ListChoiceRequest> requests;
    std::deque<std::optional<std::size_t>> answers;
};

std::string archiveOf(const std::vector<std::string>& entryNames) {
    std::vector<ZipEntrySpec> entries;
    for (const std::string& name : entryNames) entries.push_back({name, kMapBytes});
    return zipArchive(entries);
}

// A game as installed: its archives in baseq3, the list showing baseq3/maps.
class frmMainArchiveTest : public testing::Test {
  protected:
    frmMainArchiveTest() {
        fs::create_directories(maps());
        fs::create_directories(converter());
        writeBytes(maps() / "loose.bsp", kMapBytes);
        writeBytes(maps() / "mine.pk3", archiveOf({"maps/mine.bsp"}));
        writeBytes(game() / "pak0.pk3",
                   archiveOf({"maps/q3dm10.bsp", "textures/wall.tga", "maps/q3dm2.bsp"}));
        // Plain text under a .pk3 name, to be listed as unreadable.
        writeBytes(game() / "broken.pk3", "not a zip archive");
        // Written to the real user store under this fixture's own application name before start,
        // so the list opens on baseq3/maps.
        settings.write(application, "a", "q3dir", maps().string());
        settings.write(application, "a", "q3mapdir", converter().string());
        settings.write(application, "a", "q3map", (converter() / "q3map2").string());
    }
    // Destroys unloaded forms before the members they use go away.
    ~frmMainArchiveTest() override { deleteUnloadedForms(); }

    frmMain& start() {
        addForms(forms, services);
        auto* form = static_cast<frmMain*>(forms.show(kFrmMain));
        // Waits until the window is drawn, so mouse clicks land on the list items.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(windowOf(*form)));
        return *form;
    }

    fs::path game() const { return root.path() / "baseq3"; }
    fs::path maps() const { return game() / "maps"; }
    fs::path converter() const { return root.path() / "q3map2"; }

    TempFolder root{"corvane-archive-list"};
    ProgramState state;
    UserSettingsStore settings;
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    Utf8ScriptEncoder encoder;
    StandInConverters converters;
    // converterWatch and services hold references to members declared above them, so the
    // declaration order must stay.
    ConverterWatch converterWatch{state, converters, kTestCheckLimit};
    std::string application = uniqueApplicationName();
    FormServices services{state, settings, application, dialogs, launcher, encoder, converterWatch};
    FormRegistry forms{[] {}};
    // The two answerers install themselves on construction and remove themselves when destroyed,
    // after the destructor body has run.
    ScriptedPrompt person;
    ScriptedChoice chooser;
};

TEST_F(frmMainArchiveTest, ListShowsTheArchivesMapsAfterTheLooseOnes) {
    frmMain& form = start();
    // Loose maps come first, then archive maps archive by archive, then the unreadable archive.
    // Within pak0, q3dm2 comes before q3dm10 because the digits read as numbers, although "1"
    // sorts before "2" byte by byte. The texture entry is not listed.
    EXPECT_EQ(
        listed(form.filFile),
        (std::vector<std::string>{"loose.bsp", "mine.bsp  (mine.pk3)", "q3dm2.bsp  (pak0.pk3)",
                                  "q3dm10.bsp  (pak0.pk3)", "broken.pk3  (cannot be read)"}));
    EXPECT_TRUE(dialogs.shown.empty()) << "listing says nothing in a box";
}

TEST_F(frmMainArchiveTest, AClickOnAnArchiveMapSelectsItAndALooseMapReplacesIt) {
    frmMain& form = start();
    clickFile(form.filFile, "q3dm10.bsp  (pak0.pk3)");
    // A list click on an archive map puts the archive in bspPath and the entry in archiveEntry;
    // archiveMapPath is the .map named after the entry in the listed folder.
    EXPECT_EQ(form.lblBSP.caption(), "pak0.pk3: maps/q3dm10.bsp");
    EXPECT_EQ(state.bspPath, (game() / "pak0.pk3").string());
    EXPECT_EQ(state.archiveEntry, "maps/q3dm10.bsp");
    EXPECT_EQ(state.archiveMapPath, (maps() / "q3dm10.map").string());
    EXPECT_FALSE(state.pickedByBrowse);

    clickFile(form.filFile, "loose.bsp");
    EXPECT_EQ(form.lblBSP.caption(), (maps() / "loose.bsp").string());
    // A loose map clears both archive fields.
    EXPECT_EQ(state.archiveEntry, "");
    EXPECT_EQ(state.archiveMapPath, "");
}

// Ctrl+click with the mouse, as the person does it.
void controlClick(FileList& list, const std::string& caption) {
    auto* widget = static_cast<QListWidget*>(widgetOf(list));
    const QList<QListWidgetItem*> found = widget->findItems(toQt(caption), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << caption;
    // Clicks the centre of the item's rectangle in viewport coordinates with Ctrl held, so the
    // selection changes as a person's click would change it.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      widget->visualItemRect(found[0]).center());
}

TEST_F(frmMainArchiveTest, CtrlClickOnAnArchiveMapNamesItAndCountsTheOthers) {
    frmMain& form = start();
    clickFile(form.filFile, "loose.bsp");
    controlClick(form.filFile, "q3dm10.bsp  (pak0.pk3)");
    // The label names the map added last and counts the others: loose plus q3dm10 gives "and 1
    // more map", and one more gives the plural "and 2 more maps".
    EXPECT_EQ(form.lblBSP.caption(), "pak0.pk3: maps/q3dm10.bsp (and 1 more map)");
    controlClick(form.filFile, "mine.bsp  (mine.pk3)");
    EXPECT_EQ(form.lblBSP.caption(), "mine.pk3: maps/mine.bsp (and 2 more maps)");

    // Taking the named map out leaves the last one still selected named.
    controlClick(form.filFile, "mine.bsp  (mine.pk3)");
    EXPECT_EQ(form.lblBSP.caption(), "pak0.pk3: maps/q3dm10.bsp (and 1 more map)");
    controlClick(form.filFile, "q3dm10.bsp  (pak0.pk3)");
    // With only the loose map left, the label shows its plain path again.
    EXPECT_EQ(form.lblBSP.caption(), (maps() / "loose.bsp").string());
    EXPECT_TRUE(dialogs.shown.empty());
}

#ifndef _WIN32
// A Linux name that is no UTF-8 text cannot go into the script: the map is
// listed all the same, and a click says to rename it.
TEST_F(frmMainArchiveTest, AMapWhoseNameIsNotTextIsListedAndAClickSaysToRenameIt) {
    // A name with a byte that is not UTF-8: it is listed last, with U+FFFD in place of that byte.
    writeBytes(maps() / "caf\xE9.bsp", kMapBytes);
    frmMain& form = start();
    const std::string caption = "caf\uFFFD.bsp  (rename to decompile)";
    EXPECT_EQ(listed(form.filFile).back(), caption);

    clickFile(form.filFile, "loose.bsp");
    clickFile(form.filFile, caption);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Error");
    EXPECT_NE(dialogs.shown[0].text.find("Rename the file"), std::string::npos);
    // The refused click leaves the earlier selection in place.
    EXPECT_EQ(form.lblBSP.caption(), (maps() / "loose.bsp").string()) << "the selection stays";

    // Selected with all the others, it is left out of the run.
    std::vector<std::size_t> all(form.filFile.entryCount());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    // Selects every entry by index, the unrenamable map included.
    form.filFile.select(all);  // Ctrl+A
    form.Command1.click();
    ASSERT_EQ(launcher.launched.size(), 1u);
    const std::string script = readBytes(launcher.launched[0]);
    // One launch for all the others, and the script holds no "caf" anywhere, so the unrenamable
    // map was left out.
    EXPECT_EQ(script.find("caf"), std::string::npos) << script;
}

// An overlong form looks like UTF-8 to a quick look at its bytes, but is not
// text: the list and the archives' reading of the folder agree on that, so the
// map is listed once, to be renamed.
TEST_F(frmMainArchiveTest, ANameWithAnOverlongFormIsListedOnceToBeRenamed) {
    writeBytes(maps() / "caf\xC0\xA9.bsp", kMapBytes);
    frmMain& form = start();
    const std::vector<std::string> entries = listed(form.filFile);
    // Exactly one entry starts with "caf", so the file is not also listed a second time.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const std::string& entry) { return entry.starts_with("caf"); }),
              1);
    // Each of the two bytes of the overlong form shows as its own U+FFFD.
    EXPECT_EQ(entries.back(), "caf\uFFFD\uFFFD.bsp  (rename to decompile)");
}
#endif

TEST_F(frmMainArchiveTest, AClickOnAnUnreadableArchiveTellsWhyAndKeepsTheSelection) {
    frmMain& form = start();
    clickFile(form.filFile, "mine.bsp  (mine.pk3)");
    clickFile(form.filFile, "broken.pk3  (cannot be read)");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Error");
    // The box text starts with "The archive", a line break and the archive's full path.
    EXPECT_EQ(dialogs.shown[0].text.rfind("The archive\n" + (game() / "broken.pk3").string(), 0),
              0u);
    // The click on the unreadable archive leaves the archive map selected.
    EXPECT_EQ(form.lblBSP.caption(), "mine.pk3: maps/mine.bsp");
}

TEST_F(frmMainArchiveTest, DecompileOfAListedMapExtractsItAndClearsTheSelection) {
    frmMain& form = start();
    clickFile(form.filFile, "q3dm2.bsp  (pak0.pk3)");
    form.Command1.click();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(launcher.launched.size(), 1u);
    // The entry is extracted into the converter folder under its bare file name, with its bytes
    // unchanged.
    EXPECT_EQ(readBytes(converter() / "q3dm2.bsp"), kMapBytes);
    EXPECT_EQ(form.lblBSP.caption(), "(No File Selected)");
}

TEST_F(frmMainArchiveTest, BrowseOffersBothMapsAndArchives) {
    frmMain& form = start();
    // One Cancel is queued, so Browse asks once and changes nothing.
    person.answers = {std::nullopt};
    form.Command2.click();
    ASSERT_EQ(person.requests.size(), 1u);
    // Three description and pattern pairs joined by "|": maps, archives, and both together.
    EXPECT_EQ(person.requests[0].filter,
              "BSP file (*.bsp)|*.bsp|Quake 3 archive (*.pk3)|*.pk3|"
              "Maps and archives (*.bsp;*.pk3)|*.bsp;*.pk3");
}

TEST_F(frmMainArchiveTest, BrowsedArchiveOffersItsMapsSortedAsAPersonReads) {
    frmMain& form = start();
    person.answers = {(game() / "pak0.pk3").string()};
    // Index 1 picks the second of the offered entries, maps/q3dm10.bsp.
    chooser.answers = {1};
    form.Command2.click();
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].title, "Maps in pak0.pk3");
    EXPECT_EQ(chooser.requests[0].entries,
              (std::vector<std::string>{"maps/q3dm2.bsp", "maps/q3dm10.bsp"}));
    EXPECT_EQ(form.lblBSP.caption(), "pak0.pk3: maps/q3dm10.bsp");
    EXPECT_TRUE(state.pickedByBrowse);
    // For a browsed archive the .map goes beside the archive in baseq3, not into the listed maps
    // folder.
    EXPECT_EQ(state.archiveMapPath, (game() / "q3dm10.map").string());

    // Cancelling the next Browse does not ask about that archive again.
    person.answers = {std::nullopt};
    form.Command2.click();
    // The Cancel asks the list chooser nothing and keeps the browsed archive map selected.
    EXPECT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(form.lblBSP.caption(), "pak0.pk3: maps/q3dm10.bsp");
}

TEST_F(frmMainArchiveTest, BrowsedArchiveWithOneMapOrNoneOrDamaged) {
    writeBytes(root.path() / "single.pk3", archiveOf({"maps/only.bsp"}));
    // Its only.bsp lies outside maps/, and the archive counts as holding no map.
    writeBytes(root.path() / "textures.pk3", archiveOf({"textures/wall.tga", "only.bsp"}));
    const struct {
        const char* archive;
        const char* label;    // after the choice; empty when it was refused
        const char* message;  // the start of the "Error" box's text after the archive's path
    } cases[] = {
        {"single.pk3", "single.pk3: maps/only.bsp", nullptr},
        {"textures.pk3", "", "\nholds no map"},
        {"baseq3/broken.pk3", "", "\nis not a zip archive"},
    };
    frmMain& form = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        // The recorded boxes and bspPath are cleared on each pass, so each case is judged on its
        // own.
        dialogs = RecordingDialogs();
        state.bspPath.clear();
        const std::string archive = (root.path() / c.archive).string();
        person.answers = {archive};
        form.Command2.click();
        // With one map or none there is nothing to choose, so the list chooser is never asked.
        EXPECT_TRUE(chooser.requests.empty()) << "nothing to choose between";
        if (c.message) {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].title, "Error");
            EXPECT_EQ(dialogs.shown[0].text.rfind("The archive\n" + archive + c.message, 0), 0u)
                << dialogs.shown[0].text;
            EXPECT_EQ(state.bspPath, "");
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(form.lblBSP.caption(), c.label);
        }
    }
}

}  // namespace

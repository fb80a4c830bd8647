/*
 * Tests the main window's output-format menu items and how they follow the converter check run by
 * ConverterWatch. FormatBed wires a frmMain to settings held in memory, a recording dialog and
 * launcher, and StandInConverters that answer as a given build. Each test makes its store calls
 * before start. The three-element vectors list the map, brush-primitive and Valve 220 items in
 * that order. The tests run the Qt event loop until the check fills state.converterFormats, and
 * compare the checked and enabled items before and after it.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <optional>

#include "ConverterWatch.h"
#include "DialogTestBed.h"
#include "FormCatalog.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "GuiFakes.h"
#include "StandInConverters.h"
#include "frmMain.h"
#include "frmQ3Map.h"

namespace {

// Only the first item, plain map, is on.
const std::vector<bool> kPlainOnly{true, false, false};
const std::vector<bool> kAll{true, true, true};

// The main window over settings kept in memory, with a converter folder.
struct FormatBed {
    FormatBed() = default;
    FormatBed(const FormatBed&) = delete;
    FormatBed& operator=(const FormatBed&) = delete;
    // Runs the event loop once more in the destructor body, before the members go, so forms
    // unloaded during the test are destroyed while the services they hold still exist.
    ~FormatBed() { deleteUnloadedForms(); }

    void store(const std::string& key, const std::string& value) {
        // Every key goes under kApplication in section "a"; stored reads through operator[], which
        // inserts any key that was never written.
        settings.values[{kApplication, "a", key}] = value;
    }
    std::string stored(const std::string& key) { return settings.values[{kApplication, "a", key}]; }

    // Stores a converter in the converter folder that answers as given.
    void storeConverter(const StandInConverters::Converter& converter) {
        // Points the q3map and q3mapdir settings into the tools folder and registers that same
        // path, so the check that the form starts finds this converter.
        store("q3map", q3map);
        store("q3mapdir", tools.pathText());
        converters.add(q3map, converter);
    }

    frmMain& start() {
        addForms(forms, services);
        return *static_cast<frmMain*>(forms.show(kFrmMain));
    }

    bool waitForCheck() {
        // qWaitFor keeps the event loop running, so the check's result can reach the form; false
        // when no format is recorded within kWaitMs.
        return QTest::qWaitFor([this] { return !state.converterFormats.empty(); }, kWaitMs);
    }

    static std::vector<bool> checks(const frmMain& form) {
        return {form.itemFormatQ3.checked(), form.itemFormatBP.checked(),
                form.itemFormat220.checked()};
    }
    static std::vector<bool> enabled(const frmMain& form) {
        return {form.itemFormatQ3.enabled(), form.itemFormatBP.enabled(),
                form.itemFormat220.enabled()};
    }

    static constexpr const char* kApplication = "format-test";
    static constexpr int kWaitMs = 5000;
    FolderWith q3maps{"q3dm17.bsp"};
    FolderWith tools;
    std::string q3map = tools.pathText() + "/q3map2";
    ProgramState state;
    MemorySettingsStore settings;
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    Utf8ScriptEncoder encoder;
    StandInConverters converters;
    // kTestCheckLimit bounds every run the check makes, so a converter that hangs ends quickly.
    ConverterWatch converter{state, converters, kTestCheckLimit};
    // services and converter hold references to members declared above them, so those declarations
    // must stay earlier in the struct.
    FormServices services{state, settings, kApplication, dialogs, launcher, encoder, converter};
    FormRegistry forms{[] {}};
};

// Free forwarders, so the test bodies can write checks(form) and enabled(form).
std::vector<bool> checks(const frmMain& form) {
    return FormatBed::checks(form);
}
std::vector<bool> enabled(const frmMain& form) {
    return FormatBed::enabled(form);
}

TEST(OutputFormatMenuTest, ItemsOfferWhatTheStoredConverterWritesWithTheStoredFormatChecked) {
    struct Case {
        const char* name;
        std::optional<std::string> format;  // none: settings from before the format existed
        std::optional<StandInConverters::Converter> converter;
        std::vector<bool> checks;
        std::vector<bool> enabledOnceChecked;
    };
    const Case cases[] = {
        {"old settings, no converter", std::nullopt, std::nullopt, kPlainOnly, kPlainOnly},
        {"old settings, the fork", std::nullopt, kFork17n, kPlainOnly, kAll},
        {"brush primitives, the fork", "map_bp", kFork17n, {false, true, false}, kAll},
        {"an unknown format reads as map", "map_xyz", kFork17n, kPlainOnly, kAll},
        // Nobody chose anything: the format is kept, and Decompile says what to do.
        {"Valve 220, plain 2.5.17", "map_220", kPlain17, {false, false, true}, kPlainOnly},
    };
    // Every case starts from a fresh bed, so nothing stored by one case reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormatBed bed;
        if (c.format) bed.store("format", *c.format);
        if (c.converter) bed.storeConverter(*c.converter);

        frmMain& form = bed.start();
        EXPECT_EQ(checks(form), c.checks);
        // Until the check answers, only map is enabled, while the check mark already follows the
        // stored format.
        EXPECT_EQ(enabled(form), kPlainOnly) << "nothing but map until the converter answers";
        if (c.converter) {
            // Without a converter there is nothing to wait for: the formats would stay empty and
            // the wait would fail.
            ASSERT_TRUE(bed.waitForCheck());
        }
        EXPECT_EQ(checks(form), c.checks);
        EXPECT_EQ(enabled(form), c.enabledOnceChecked);
        form.close();
        if (c.format) {
            // After close, the stored text must equal what outputFormatFromText makes of the old
            // one; for example, "map_220" stays saved although the plain build cannot write it.
            EXPECT_EQ(bed.stored("format"), outputFormatFromText(*c.format)) << "kept as it was";
        }
    }
}

TEST(OutputFormatMenuTest, AChosenFormatIsCheckedAskedOfTheConverterAndSaved) {
    FormatBed bed;
    bed.storeConverter(kFork17n);
    bed.store("q3dir", bed.q3maps.pathText());
    frmMain& form = bed.start();
    ASSERT_TRUE(bed.waitForCheck());

    // Each click moves the single check mark and sets state.format.
    form.itemFormatBP.click();
    EXPECT_EQ(checks(form), (std::vector<bool>{false, true, false}));
    form.itemFormat220.click();
    EXPECT_EQ(checks(form), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(bed.state.format, "map_220");

    clickFile(form.filFile, "q3dm17.bsp");
    form.Command1.click();
    // The streamed text is evaluated only when the assertion fails, so shown[0] is read only when
    // a box was shown.
    ASSERT_TRUE(bed.dialogs.shown.empty()) << bed.dialogs.shown[0].text;
    const std::string script = readBytes(bed.tools.pathText() + "/bsp2map.bat");
    const std::string work = bed.tools.pathText() + "/q3dm17.bsp";
    const std::string converterLine =
        bed.q3map + " -convert -format map_220 -v \"" + work + "\"\r\n";
    EXPECT_NE(script.find("\r\nif not errorlevel 1 " + converterLine), std::string::npos) << script;

    form.itemExit.click();
    // Exit writes the chosen format to the settings.
    EXPECT_EQ(bed.stored("format"), "map_220");
}

TEST(OutputFormatMenuTest, ChoosingAConverterThatCannotWriteTheFormatTurnsTheMenuBack) {
    FormatBed bed;
    bed.storeConverter(kFork17n);
    bed.store("format", "map_bp");
    const std::string plain = bed.tools.pathText() + "/q3map2-plain";
    // A second build is known at its own path but not stored, as the one picked in the converter
    // dialog would be.
    bed.converters.add(plain, kPlain17);
    frmMain& form = bed.start();
    ASSERT_TRUE(bed.waitForCheck());
    EXPECT_EQ(enabled(form), kAll);

    // What a click on the plain build in the converter dialog does.
    bed.converter.checkChosen(plain);
    EXPECT_EQ(enabled(form), kPlainOnly) << "the new converter is not known yet";
    EXPECT_EQ(checks(form), (std::vector<bool>{false, true, false}));
    ASSERT_TRUE(bed.waitForCheck());
    EXPECT_EQ(checks(form), kPlainOnly);
    EXPECT_EQ(enabled(form), kPlainOnly);
    // Once the plain build is known not to write brush primitives, the format falls back to "map".
    EXPECT_EQ(bed.state.format, "map");
}

// Decompile pressed in the first moments after the start, while the stored
// converter is still being checked: it waits for the check, then goes on or
// is refused as the converter's formats say, with the map selected when it
// was pressed. A refused one leaves no row.
TEST(OutputFormatMenuTest, DecompileBeforeTheConverterCheckEndsWaitsForIt) {
    struct Case {
        const char* what;
        StandInConverters::Converter converter;
        bool launched;
    };
    for (const Case& c : {Case{"the fork writes map_bp", kFork17n, true},
                          Case{"plain 2.5.17 does not", kPlain17, false}}) {
        SCOPED_TRACE(c.what);
        FormatBed bed;
        bed.storeConverter(c.converter);
        bed.store("format", "map_bp");
        bed.store("q3dir", bed.q3maps.pathText());
        bed.q3maps.add("q3dm2.bsp");
        frmMain& form = bed.start();
        clickFile(form.filFile, "q3dm17.bsp");
        form.Command1.click();
        clickFile(form.filFile, "q3dm2.bsp");
        EXPECT_TRUE(bed.dialogs.shown.empty()) << "not refused before the check has spoken";
        EXPECT_TRUE(bed.launcher.launched.empty());

        // Waits for either outcome, a launch or a message box.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !bed.launcher.launched.empty() || !bed.dialogs.shown.empty(); },
            FormatBed::kWaitMs));
        if (c.launched) {
            EXPECT_TRUE(bed.dialogs.shown.empty()) << bed.dialogs.shown[0].text;
            const std::string script = readBytes(bed.tools.pathText() + "/bsp2map.bat");
            EXPECT_NE(script.find("-format map_bp -v \"" + bed.tools.pathText() + "/q3dm17.bsp"),
                      std::string::npos)
                << script;
            EXPECT_EQ(form.lstResults.rowCount(), 1u);
            EXPECT_EQ(bed.state.bspPath, bed.q3maps.pathText() + "/q3dm2.bsp")
                << "the map selected since stays selected";
        } else {
            ASSERT_EQ(bed.dialogs.shown.size(), 1u);
            // rfind at position 0 returning 0 means the text starts with this message.
            EXPECT_EQ(bed.dialogs.shown[0].text.rfind("The chosen q3map2 is not known to write", 0),
                      0u);
            EXPECT_EQ(form.lstResults.rowCount(), 0u) << "no row for a refused decompile";
        }
        form.close();
    }
}

}  // namespace

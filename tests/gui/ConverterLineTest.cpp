/*
 * Drives the converter dialog's check line through the test bed. A click on a file entry stores
 * its path in the shared program state at once and shows the checking message; a check off the
 * window's thread later replaces that message with a version-and-formats line or a warning. The
 * parameterised suite runs one table row per registered converter. The other tests cover which
 * names a click checks, a format the converter cannot write, a hanging check overtaken by a newer
 * click, a check that outlives the dialog, OK on a stored converter, and real programs started by
 * the platform runner.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <optional>

#include "Application.h"
#include "DialogTestBed.h"
#include "FormNames.h"
#include "StandInConverters.h"
#include "frmQ3Map.h"
#include "settings/PathRules.h"

#ifndef _WIN32
#include "ChildProcessRunner.h"
#endif

namespace {

// The caption set during the click; waitForReport treats it, like an empty caption, as no report
// yet.
constexpr const char* kChecking = "Checking this program's version...";
// The limit in milliseconds for every qWaitFor here, well above the 0.3 seconds after which the
// hang warnings say a check was ended.
constexpr int kWaitMs = 5000;

// Puts a file that may be run into the folder; returns its path as the dialog
// stores it.
std::string addProgram(const FolderWith& folder, const char* name,
                       const std::string& content = {}) {
    // The bed's folder is also the working folder, so the path returned below and this path name
    // the same file.
    const std::string path = folder.filePath(name);
    folder.write(name, content);
    // owner_all replaces the permissions, giving the owner read, write and execute, so the
    // platform runner can start a script written here.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    // Built from the working folder with the native separator, the form in which the dialog stores
    // a clicked entry, so EXPECT_EQ can compare the two strings directly.
    return joinPath(WorkingFolder::current(), name, kNativeSeparator);
}

// Lets the event loop run until the line shows what the check found.
bool waitForReport(const frmQ3Map& dialog) {
    // qWaitFor keeps processing events, so a check result queued for the window can reach the
    // label; false after kWaitMs means no report arrived, and the caller's ASSERT stops the test.
    return QTest::qWaitFor(
        [&] {
            const std::string line = dialog.lblConverterCheck.caption();
            return !line.empty() && line != kChecking;
        },
        kWaitMs);
}

// One row of the parameterised test: the converter to register for the clicked file, the whole
// caption expected after the check, and the formats the state should then list.
struct LineCase {
    const char* name;
    std::optional<StandInConverters::Converter> converter;  // none: it does not start
    const char* line;
    // Rows whose check fails still expect map alone, so a failed check leaves map as the only
    // format.
    std::vector<std::string> formats;
};

// The Missing row registers no converter, so starting the file fails and the expected warning
// carries the reason it could not be started.
const LineCase kLines[] = {
    {"Fork", kFork17n, "q3map2 2.5.17n: writes map, map_bp, map_220", {"map", "map_bp", "map_220"}},
    {"Plain", kPlain17, "q3map2 2.5.17: writes map", {"map"}},
    {"TooOld",
     kTooOld,
     "Warning: q3map2 2.5.5 is too old to decompile maps; version 2.5.6 or later is needed. "
     "Choose a newer q3map2 in this window.",
     {"map"}},
    {"Hangs",
     kHanging,
     "Warning: the program did not finish within 0.3 seconds and was ended. "
     "Choose q3map2 (version 2.5.6 or later) in this window.",
     {"map"}},
    {"Missing",
     std::nullopt,
     "Warning: the program could not be started (No such file or directory). Check that the "
     "file is there and is a program, or choose q3map2 (version 2.5.6 or later) in this window.",
     {"map"}},
};

// gtest finds this by argument-dependent lookup when it prints a failing parameter; printing only
// the name keeps the output short, since the struct holds an optional and a vector.
void PrintTo(const LineCase& line, std::ostream* out) {
    *out << line.name;
}

class ConverterLineTest : public testing::TestWithParam<LineCase> {};

// The generator makes each row's name the test-name suffix, e.g.
// Converters/ConverterLineTest.AClicked...Path/Fork; gtest needs these names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Converters, ConverterLineTest, testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ConverterLineTest, AClickedConverterIsStoredAndItsCheckShownUnderItsPath) {
    const LineCase& c = GetParam();
    DialogTestBed bed;
    const std::string q3map2 = addProgram(bed.folder, "q3map2");
    // Only a row with a converter registers one for this path; without it the file stays unknown
    // to the bed's converters.
    if (c.converter) bed.converters.add(q3map2, *c.converter);
    auto* dialog = bed.show<frmQ3Map>(kFrmQ3Map);
    // Nothing is reported before a converter is chosen.
    EXPECT_EQ(dialog->lblConverterCheck.caption(), "");

    clickFile(dialog->File1, "q3map2");
    // The path is stored within the click, before any check result, and the checking caption is
    // already up when the click returns.
    EXPECT_EQ(bed.state.q3map, q3map2) << "stored whatever the check finds";
    EXPECT_EQ(dialog->lblConverterCheck.caption(), kChecking);
    ASSERT_TRUE(waitForReport(*dialog));
    EXPECT_EQ(dialog->lblConverterCheck.caption(), c.line);
    EXPECT_EQ(bed.state.converterFormats, c.formats);
    // Even after a warning, the stored converter stays the clicked path.
    EXPECT_EQ(bed.state.q3map, q3map2);
    EXPECT_TRUE(bed.dialogs.shown.empty()) << "a warning is a line, not a message box";
}

// Checking runs the program: a click on an uninstaller or on this program
// itself must not start it.
TEST(ConverterLineTestAlone, AClickChecksOnlyAProgramNamedQ3mapAndOkChecksAnyOther) {
    DialogTestBed bed;
    // Each of these three is registered with a converter whose check would succeed, so a check
    // that ran would be visible in the line and in started().
    const std::string uninstaller = addProgram(bed.folder, "uninstall");
    const std::string ourselves = addProgram(bed.folder, "corvane-bsp-decompiler");
    const std::string shouting = addProgram(bed.folder, "Q3MAP2_x64");
    bed.converters.add(uninstaller, kFork17n);
    bed.converters.add(ourselves, kFork17n);
    bed.converters.add(shouting, kPlain17);
    auto* dialog = bed.show<frmQ3Map>(kFrmQ3Map);

    // Neither name is checked on a click: the path is stored at once and the line defers the check
    // to OK, with nothing started.
    for (const char* other : {"uninstall", "corvane-bsp-decompiler"}) {
        clickFile(dialog->File1, other);
        EXPECT_EQ(bed.state.q3map, joinPath(WorkingFolder::current(), other, kNativeSeparator))
            << "stored at once all the same";
        EXPECT_EQ(dialog->lblConverterCheck.caption(),
                  "This program is checked when you press OK.");
    }
    // An upper-case name with a suffix is still checked on a click, so the name match does not
    // depend on case.
    clickFile(dialog->File1, "Q3MAP2_x64");
    ASSERT_TRUE(waitForReport(*dialog));
    EXPECT_EQ(dialog->lblConverterCheck.caption(), "q3map2 2.5.17: writes map");
    // started() counts the programs the bed's converters ran; one proves that the two earlier
    // clicks ran nothing.
    EXPECT_EQ(bed.converters.started(), 1) << "only the converter has run";

    // A click on the uninstaller again starts nothing; OK then runs the check the click skipped.
    clickFile(dialog->File1, "uninstall");
    EXPECT_EQ(bed.converters.started(), 1);
    dialog->OKButton.click();
    // Three formats come only from kFork17n, the converter registered for the uninstaller, so this
    // proves the uninstaller's check ran.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bed.state.converterFormats.size() == 3; }, kWaitMs))
        << "OK takes it, so it is checked";
    EXPECT_EQ(bed.converter.status().q3map, uninstaller);
}

TEST(ConverterLineTestAlone, AConverterThatCannotWriteTheChosenFormatTurnsItBackAndSaysSo) {
    DialogTestBed bed;
    const std::string fork = addProgram(bed.folder, "q3map2-fork");
    const std::string plain = addProgram(bed.folder, "q3map2-plain");
    bed.converters.add(fork, kFork17n);
    bed.converters.add(plain, kPlain17);
    // The chosen output format is set before the dialog opens.
    bed.state.format = "map_bp";
    auto* dialog = bed.show<frmQ3Map>(kFrmQ3Map);

    clickFile(dialog->File1, "q3map2-fork");
    ASSERT_TRUE(waitForReport(*dialog));
    EXPECT_EQ(bed.state.format, "map_bp") << "the fork writes it";

    clickFile(dialog->File1, "q3map2-plain");
    ASSERT_TRUE(waitForReport(*dialog));
    // The plain build writes only map, so its report turns map_bp back to map and appends a
    // sentence naming the format it could not write.
    EXPECT_EQ(bed.state.format, "map");
    EXPECT_EQ(dialog->lblConverterCheck.caption(),
              "q3map2 2.5.17: writes map This q3map2 cannot write map_bp: the output format is "
              "now map.");
}

TEST(ConverterLineTestAlone, AHangingConverterNeverHoldsTheWindowAndANewerChoiceWins) {
    DialogTestBed bed;
    const std::string hanging = addProgram(bed.folder, "q3map2-hangs");
    const std::string fork = addProgram(bed.folder, "q3map2-fork");
    bed.converters.add(hanging, kHanging);
    bed.converters.add(fork, kFork17n);
    auto* dialog = bed.show<frmQ3Map>(kFrmQ3Map);

    clickFile(dialog->File1, "q3map2-hangs");
    // Stops the test if the hanging converter is not seen running; what follows depends on a check
    // still being in progress.
    ASSERT_TRUE(bed.converters.waitUntilHanging());
    // The click has returned with the converter still running, and the
    // window's thread goes on with its events.
    bool handled = false;
    // A task posted to the window's thread runs while the check still hangs, which proves the
    // click did not block the event loop.
    postToUiThread([&] { handled = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }, kWaitMs));
    EXPECT_TRUE(bed.converters.hanging());
    EXPECT_EQ(dialog->lblConverterCheck.caption(), kChecking);

    // A newer click calls off the hanging check before the click returns, not at the limit.
    clickFile(dialog->File1, "q3map2-fork");
    EXPECT_FALSE(bed.converters.hanging()) << "the earlier check is called off";
    ASSERT_TRUE(waitForReport(*dialog));
    EXPECT_EQ(dialog->lblConverterCheck.caption(), "q3map2 2.5.17n: writes map, map_bp, map_220");
    // Waits twice the check limit, long enough for a late result of the called-off check to
    // arrive; the caption must still be the fork's.
    QTest::qWait(2 * kTestCheckLimit.count());
    EXPECT_EQ(dialog->lblConverterCheck.caption(), "q3map2 2.5.17n: writes map, map_bp, map_220")
        << "the hanging one is never reported";
}

TEST(ConverterLineTestAlone, TheCheckOutlivesTheDialogAndIsShownWhenItOpensAgain) {
    DialogTestBed bed;
    const std::string fork = addProgram(bed.folder, "q3map2");
    bed.converters.add(fork, kFork17n);
    // A main form that stays loaded means unloading the dialog does not end the program, going by
    // FormRegistryTest.
    bed.show<Form>(kFrmMain);  // the program goes on after the dialog
    auto* dialog = bed.show<frmQ3Map>(kFrmQ3Map);
    clickFile(dialog->File1, "q3map2");
    dialog->OKButton.click();
    // Destroys the unloaded dialog now, so the check has to finish with no dialog left.
    deleteUnloadedForms();
    ASSERT_FALSE(bed.isLoaded(kFrmQ3Map));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !bed.state.converterFormats.empty(); }, kWaitMs));
    EXPECT_EQ(bed.state.converterFormats, (std::vector<std::string>{"map", "map_bp", "map_220"}));
    EXPECT_EQ(bed.converters.started(), 2) << "OK does not check the clicked converter again";

    // A newly shown dialog shows the result of the check that finished while no dialog existed.
    dialog = bed.show<frmQ3Map>(kFrmQ3Map);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->lblConverterCheck.caption(), "q3map2 2.5.17n: writes map, map_bp, map_220");
}

TEST(ConverterLineTestAlone, OkWithoutAClickChecksAStoredConverterNotYetChecked) {
    DialogTestBed bed;
    const std::string plain = addProgram(bed.folder, "q3map2");
    bed.converters.add(plain, kPlain17);
    // The converter is stored without a click, and map_220 is a format the plain build cannot
    // write.
    bed.state.q3map = plain;
    bed.state.format = "map_220";
    // OK alone starts the check, whose result turns map_220 back to map.
    bed.show<frmQ3Map>(kFrmQ3Map)->OKButton.click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bed.state.converterFormats.empty(); }, kWaitMs));
    EXPECT_EQ(bed.state.format, "map");
}

#ifndef _WIN32
// Real programs started by the platform's runner: a script that prints what
// the fork prints, and one that sleeps past the limit.
TEST(ConverterLineTestAlone, RealConvertersAreRunInTheBackground) {
    DialogTestBed bed;
    const std::string banner = kFork17n.banner;
    const std::string help = *kFork17n.help;
    // The script prints the fork's help for -help and its banner otherwise, exiting 1 both times;
    // the fork's report still appears, so a nonzero exit does not by itself fail a check. The
    // heredocs need help and banner to end in a newline, or EOF would not stand on its own line.
    addProgram(bed.folder, "q3map2-fork",
               "#!/bin/sh\nif [ \"$1\" = -help ]; then cat <<'EOF'\n" + help +
                   "EOF\nelse cat <<'EOF'\n" + banner + "EOF\nfi\nexit 1\n");
    // exec replaces the shell with sleep, so ending the started process ends the sleep too.
    addProgram(bed.folder, "q3map2-sleeps", "#!/bin/sh\nexec sleep 30\n");

    ChildProcessRunner runner;
    // The same fakes as the bed's except the watch, which runs real processes through the runner
    // with the test limit.
    ConverterWatch watch(bed.state, runner, kTestCheckLimit);
    FormServices services{bed.state,    bed.settings, "dialog-test", bed.dialogs,
                          bed.launcher, bed.encoder,  watch};
    FormRegistry forms([] {});
    addForms(forms, services);
    // A registry of its own, so the dialog uses this watch rather than the bed's.
    auto* dialog = static_cast<frmQ3Map*>(forms.show(kFrmQ3Map));

    clickFile(dialog->File1, "q3map2-sleeps");
    bool handled = false;
    postToUiThread([&] { handled = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }, kWaitMs));
    EXPECT_EQ(dialog->lblConverterCheck.caption(), kChecking);
    ASSERT_TRUE(waitForReport(*dialog));
    EXPECT_EQ(dialog->lblConverterCheck.caption(),
              "Warning: the program did not finish within 0.3 seconds and was ended. "
              "Choose q3map2 (version 2.5.6 or later) in this window.");

    clickFile(dialog->File1, "q3map2-fork");
    ASSERT_TRUE(waitForReport(*dialog));
    EXPECT_EQ(dialog->lblConverterCheck.caption(), "q3map2 2.5.17n: writes map, map_bp, map_220");
    // Cancel closes the dialog, and processing events lets its deferred destruction run before the
    // local registry, watch and runner go out of scope.
    dialog->CancelButton.click();
    Application::processEvents();
}
#endif

#if defined(__linux__) && defined(__x86_64__)
// The two real builds (tests/data/converters) as a person picks them, the
// fork's from its git tree printing "2.5.17n-git-10165e8" first.
TEST(ConverterLineTestAlone, RealBuildsShowTheirVersionAndFormats) {
    DialogTestBed bed;
    // Copies both prebuilt builds from the test data into the working folder and makes them
    // executable.
    for (const char* build : {"q3map2-2.5.17", "q3map2-2.5.17n"}) {
        std::filesystem::copy_file(testData(std::string("converters/linux-x86_64/") + build),
                                   bed.folder.filePath(build));
        std::filesystem::permissions(bed.folder.filePath(build), std::filesystem::perms::owner_all);
    }
    ChildProcessRunner runner;
    // No limit is given, so the watch runs with the limit it has when none is passed.
    ConverterWatch watch(bed.state, runner);
    FormServices services{bed.state,    bed.settings, "dialog-test", bed.dialogs,
                          bed.launcher, bed.encoder,  watch};
    FormRegistry forms([] {});
    addForms(forms, services);
    auto* dialog = static_cast<frmQ3Map*>(forms.show(kFrmQ3Map));

    clickFile(dialog->File1, "q3map2-2.5.17n");
    ASSERT_TRUE(waitForReport(*dialog));
    EXPECT_EQ(dialog->lblConverterCheck.caption(), "q3map2 2.5.17n: writes map, map_bp, map_220");
    EXPECT_EQ(bed.state.converterFormats, (std::vector<std::string>{"map", "map_bp", "map_220"}));
    clickFile(dialog->File1, "q3map2-2.5.17");
    ASSERT_TRUE(waitForReport(*dialog));
    EXPECT_EQ(dialog->lblConverterCheck.caption(), "q3map2 2.5.17: writes map");
    dialog->CancelButton.click();
    Application::processEvents();
}
#endif

}  // namespace

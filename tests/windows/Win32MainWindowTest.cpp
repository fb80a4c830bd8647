/*
 * Runs the main form through a real FormRegistry with fakes for settings, dialogs, launching,
 * encoding and converters, then inspects its Win32 windows. The fixture owns every service and
 * keeps each registry it creates in registries, so forms stay alive after start returns. Its
 * destructor pumps once more so pending messages run before teardown. The tests cover resizing and
 * the minimum size, restoring the saved position and size with a fallback to centring, and
 * dropping files on the window before a run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "Fakes.h"
#include "FormCatalog.h"
#include "FormNames.h"
#include "FormRegistry.h"
#include "Win32TestBed.h"
#include "Win32Toolkit.h"
// After windows.h, which it builds on.
#include <shlobj.h>

#include "WindowPlacementSettings.h"
#include "frmMain.h"

namespace {

// No converter answers: the window offers the plain format only.
class NoConverters : public ProgramRunner {
  public:
    // Ignores every argument, including the stop token, and returns at once.
    ProgramOutput run(const std::string&, const std::vector<std::string>&,
                      std::chrono::milliseconds, std::stop_token) override {
        return {ProgramOutput::Ending::NotStarted, "", "not here"};
    }
};

class PlainEncoder : public ScriptEncoder {
  public:
    std::optional<std::string> encode(std::string_view text) const override {
        // Returns the text unchanged and never fails.
        return std::string(text);
    }
};

RECT placeOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Drops the files on the window as the shell does.
void dropOn(HWND window, const std::vector<std::string>& paths) {
    std::wstring names;
    // Builds the double-null-terminated UTF-16 list that DROPFILES expects: each path ends in its
    // own null, and one more null ends the list.
    for (const std::string& path : paths) names += win32::wide(path) + L'\0';
    names += L'\0';
    // The names follow the header directly, so pFiles is the size of the header.
    const SIZE_T size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    // GHND gives movable, zeroed memory, the global handle form that WM_DROPFILES carries.
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::copy(names.begin(), names.end(),
              reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES)));
    GlobalUnlock(memory);
    // SendMessage runs the handler before it returns, so the test can check the effects straight
    // away.
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

class Win32MainWindow : public testing::Test {
  protected:
    ~Win32MainWindow() override { pump(); }

    frmMain& start() {
        // Each call makes a new registry with a no-op callback and keeps it in registries, so the
        // returned form reference stays valid.
        registries.push_back(std::make_unique<FormRegistry>([] {}));
        addForms(*registries.back(), services);
        auto* form = static_cast<frmMain*>(registries.back()->show(kFrmMain));
        // Lets the form finish its first layout and paint before the tests inspect it.
        pump();
        return *form;
    }

    // Every control lies inside the client area, and no two overlap by more
    // than the pixel the drawn Decompile and Browse buttons share.
    void expectLaidOutWithin(frmMain& form) {
        RECT client{};
        GetClientRect(windowOf(form), &client);
        std::vector<Control*> controls = {&form.filFile,  &form.Command3,    &form.Check1,
                                          &form.Command1, &form.Command2,    &form.Label1,
                                          &form.lblBSP,   &form.lblProgress, &form.lstResults};
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const RECT place = placeOf(windowOf(*controls[i]));
            EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right &&
                        place.bottom <= client.bottom)
                << controls[i]->name() << " outside the client area";
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                RECT both{};
                const RECT other = placeOf(windowOf(*controls[j]));
                if (IntersectRect(&both, &place, &other)) {
                    // An overlap passes if it is at most one pixel wide or tall, which allows
                    // shared edges.
                    EXPECT_TRUE(both.right - both.left <= 1 || both.bottom - both.top <= 1)
                        << controls[i]->name() << " overlaps " << controls[j]->name();
                }
            }
        }
    }

    ProgramState state;
    MemorySettingsStore settings;
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    PlainEncoder encoder;
    NoConverters converters;
    ConverterWatch converter{state, converters, std::chrono::milliseconds(300)};
    // Members are built in declaration order, so state, converters and the other services already
    // exist when converter and services take references to them.
    FormServices services{state, settings, "corvane-test", dialogs, launcher, encoder, converter};
    std::vector<std::unique_ptr<FormRegistry>> registries;
};

TEST_F(Win32MainWindow, GrowsTheListAndTheResultsFromItsDrawnSize) {
    frmMain& form = start();
    HWND window = windowOf(form);
    // Unlike the FixedSingle forms, the main form can be resized and maximised.
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_MAXIMIZEBOX);
    const int dpi = win32::systemDpi();
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, MulDiv(5910, dpi, 1440));
    EXPECT_EQ(client.bottom, MulDiv(5670, dpi, 1440));
    // filFile's bottom is its top, 120, plus its height, 1455 twips.
    EXPECT_EQ(placeOf(windowOf(form.filFile)).bottom, MulDiv(120 + 1455, dpi, 1440));
    expectLaidOutWithin(form);
    const RECT listBefore = placeOf(windowOf(form.filFile));
    const RECT resultsBefore = placeOf(windowOf(form.lstResults));

    RECT frame{};
    GetWindowRect(window, &frame);
    // Grows the frame by 500 by 300 pixels; filFile gains half the extra height, 150, and keeps
    // its width, while lstResults takes all 500 and 300.
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + 500,
                 frame.bottom - frame.top + 300, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    expectLaidOutWithin(form);
    const RECT list = placeOf(windowOf(form.filFile));
    const RECT results = placeOf(windowOf(form.lstResults));
    EXPECT_NEAR(list.bottom - listBefore.bottom, 150, 1) << "half the extra height";
    EXPECT_EQ(list.right, listBefore.right);
    EXPECT_NEAR(results.right - resultsBefore.right, 500, 1);
    EXPECT_NEAR(results.bottom - resultsBefore.bottom, 300, 1);

    // The person cannot make it smaller than drawn.
    SetWindowPos(window, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, MulDiv(5910, dpi, 1440));
    EXPECT_EQ(client.bottom, MulDiv(5670, dpi, 1440));
    EXPECT_EQ(form.filFile.placement(), (TwipsRect{1320, 120, 2895, 1455}));

    form.setMaximised(true);
    pump();
    EXPECT_TRUE(form.maximised());
    expectLaidOutWithin(form);
    // The placement records the maximised state so that it can be saved.
    EXPECT_TRUE(form.placement().maximised);
}

TEST_F(Win32MainWindow, ItOpensWhereItWasUnlessThatIsOffEveryScreen) {
    // Saves left 1500 and top 1200 twips, a client of 8160 by 6570, not maximised.
    saveWindowPlacement({1500, 1200, {8160, 6570}, false}, settings, "corvane-test");
    {
        frmMain& form = start();
        RECT frame{};
        GetWindowRect(windowOf(form), &frame);
        EXPECT_EQ(frame.left, win32::pixelsFromTwips(1500));
        EXPECT_EQ(frame.top, win32::pixelsFromTwips(1200));
        EXPECT_EQ(form.clientSize(), (TwipsSize{8160, 6570}));
        const FormPlacement kept = form.placement();
        EXPECT_EQ(kept.client, (TwipsSize{8160, 6570}));
        form.close();
        pump();
    }
    // Closing writes the placement back, with the width read from section "a".
    EXPECT_EQ(settings.read("corvane-test", "a", kWindowWidthKey), "8160");

    // A left of -900000 twips lies off every screen, so the form falls back to centring in the
    // work area.
    saveWindowPlacement({-900000, 1200, {8160, 6570}, false}, settings, "corvane-test");
    frmMain& form = start();
    RECT frame{};
    GetWindowRect(windowOf(form), &frame);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1) << "centred";
    EXPECT_GE(frame.left, work.left);
}

TEST_F(Win32MainWindow, ThreeMapsDroppedOnItGoInOneRunAfterDecompile) {
    FolderWith maps{"q3dm1.bsp", "q3dm2.bsp", "q3dm3.bsp", "notes.txt"};
    FolderWith converterFolder{};
    // Points both converter settings at an empty folder, so a converter path is set although
    // nothing answers there.
    settings.values[{"corvane-test", "a", "q3mapdir"}] = converterFolder.path();
    settings.values[{"corvane-test", "a", "q3map"}] = converterFolder.path() + "\\q3map2.exe";
    frmMain& form = start();
    const std::string folder = maps.path();
    // A Quake 3 header with an empty lump table: enough for Decompile's check.
    for (const char* name : {"q3dm1.bsp", "q3dm2.bsp", "q3dm3.bsp"})
        std::ofstream(maps.fsPath() / name, std::ios::binary)
            << std::string("IBSP\x2e\0\0\0", 8) << std::string(17 * 8, '\0');

    // A .txt drop is refused with one dialog that names the file.
    dropOn(windowOf(form), {folder + "\\notes.txt"});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "notes.txt is neither a .bsp map nor a .pk3 archive: drop .bsp maps or .pk3 "
              "archives on the window.");

    dropOn(windowOf(form),
           {folder + "\\q3dm1.bsp", folder + "\\q3dm2.bsp", folder + "\\q3dm3.bsp"});
    // With three maps, the label shows the first path and counts the other two.
    EXPECT_EQ(form.lblBSP.caption(), folder + "\\q3dm1.bsp (and 2 more maps)");
    EXPECT_TRUE(launcher.launched.empty());
    // Clicking Command1 makes one launch for all three maps and one result row per map.
    form.Command1.click();
    // If this fails, the message shows the third column of row 0.
    ASSERT_EQ(launcher.launched.size(), 1u) << form.lstResults.row(0)[2];
    ASSERT_EQ(form.lstResults.rowCount(), 3u);
    EXPECT_EQ(form.lstResults.row(2)[1], "q3dm3.bsp");
}

}  // namespace

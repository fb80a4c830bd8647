/*
 * Checks the form toolkit against plain Win32 queries. It covers twips turned into pixels at the
 * system DPI, border styles, UTF-8 captions, centring on the first show and work queued after the
 * first paint. It also covers menus built from Menu and MenuItem objects, keyboard handling for
 * Enter, Escape, Tab, Alt and shortcuts, and the check box and button controls. Each test builds a
 * TestForm and adds controls that attach to it through their constructors. Many tests call show
 * before asserting, because focus, painting and key handling need a visible window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckBox.h"
#include "CommandButton.h"
#include "Menu.h"
#include "MenuItem.h"
#include "Win32TestBed.h"
#include "Win32Toolkit.h"

namespace {

RECT clientRectOf(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// Where a control lies inside its form's client area, in pixels.
RECT placeOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // MapWindowPoints treats the RECT as two POINTs and turns screen coordinates into the parent's
    // client coordinates, so left and top become offsets from the client origin.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(Win32Form, TwipsBecomePixelsAtTheSystemsDpi) {
    // Sized before its menu bar comes, as frmMain is: the client area keeps
    // its size below the bar once shown.
    TestForm form;
    // At 96 DPI, MulDiv(5910, 96, 1440) gives 394 pixels and MulDiv(3510, 96, 1440) gives 234.
    form.setClientSize(5910, 3510);
    Menu menu(form, "mnuSettings", "&Settings");
    CommandButton button(form, "Command1", "&Decompile");
    // Left 360, top 2040, width 2415 and height 615 twips; at 96 DPI that is left 24, top 136 and
    // width 161 pixels.
    button.place(360, 2040, 2415, 615);
    form.show();
    // An inch is 1440 twips, so pixels are twips times dpi over 1440, rounded by MulDiv.
    const int dpi = win32::systemDpi();
    const RECT client = clientRectOf(form.window());
    // The client area is below the menu bar, whatever the bar takes.
    EXPECT_EQ(client.right, MulDiv(5910, dpi, 1440));
    EXPECT_EQ(client.bottom, MulDiv(3510, dpi, 1440));
    const RECT place = placeOf(windowOf(button));
    EXPECT_EQ(place.left, MulDiv(360, dpi, 1440));
    EXPECT_EQ(place.top, MulDiv(2040, dpi, 1440));
    EXPECT_EQ(place.right - place.left, MulDiv(2415, dpi, 1440));
}

TEST(Win32Form, BordersAsWindowsDrawsThem) {
    struct Case {
        FormBorder border;
        bool minimise;
        bool hasMinimiseBox;
        bool inTaskBar;  // an unowned window gets a task bar entry
    };
    // Only FixedSingle with the minimise flag set gets a minimise box; the FixedDialog form is
    // expected to have an owner and so no task bar entry.
    const Case cases[] = {
        {FormBorder::FixedSingle, true, true, true},
        {FormBorder::FixedSingle, false, false, true},
        {FormBorder::FixedDialog, false, false, false},
    };
    for (const Case& c : cases) {
        TestForm form;
        form.setBorder(c.border);
        form.setMinimiseButton(c.minimise);
        const LONG_PTR style = GetWindowLongPtrW(form.window(), GWL_STYLE);
        EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, c.hasMinimiseBox);
        // None of these borders may let the window be resized or maximised.
        EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
        EXPECT_EQ(GetWindow(form.window(), GW_OWNER) == nullptr, c.inTaskBar);
        // Every border style is expected to leave the form with a small icon.
        EXPECT_NE(SendMessageW(form.window(), WM_GETICON, ICON_SMALL, 0), 0);
    }
}

TEST(Win32Form, CaptionIsUtf8AndTheFirstShowCentresTheForm) {
    TestForm form;
    // The caption holds non-ASCII characters, an en dash and an umlaut, so the UTF-8 to UTF-16
    // round trip is checked both through caption and through the window's own text.
    form.setCaption("Wolfenstein: Enemy Territory – Maps Ä");
    EXPECT_EQ(form.caption(), "Wolfenstein: Enemy Territory – Maps Ä");
    wchar_t title[64] = {};
    GetWindowTextW(form.window(), title, 64);
    EXPECT_EQ(std::wstring(title), L"Wolfenstein: Enemy Territory – Maps Ä");

    EXPECT_FALSE(form.visible());
    form.show();
    EXPECT_TRUE(form.visible());
    RECT frame{};
    GetWindowRect(form.window(), &frame);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The centres are compared within one pixel because halving odd sums truncates.
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 1);
    form.hide();
    EXPECT_FALSE(form.visible());
}

TEST(Win32Form, WorkAfterTheFirstPaintWaitsForItAndLaterWorkForTheNextTurn) {
    TestForm form;
    std::vector<std::string> ran;
    // Queued work must wait for the form's first paint, not merely the next pump, so nothing runs
    // while the form is hidden.
    form.afterFirstPaint([&] { ran.push_back("first"); });
    pump();
    EXPECT_TRUE(ran.empty()) << "a form never shown is never painted";

    form.show();
    // Polls up to 100 times with 10 ms sleeps, about a second, for the first paint to come.
    for (int wait = 0; wait < 100 && ran.empty(); ++wait) {
        pump();
        Sleep(10);
    }
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    // After the first paint, newly queued work still runs on a later message-loop turn, not during
    // the call itself.
    form.afterFirstPaint([&] { ran.push_back("later"); });
    EXPECT_EQ(ran.size(), 1u) << "never inside the call";
    for (int wait = 0; wait < 100 && ran.size() < 2; ++wait) {
        pump();
        Sleep(10);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "later"}));
}

TEST(Win32Menu, CaptionsCheckMarksAndSubmenusAsTheFormDeclaresThem) {
    TestForm form;
    Menu settings(form, "mnuSettings", "&Settings");
    MenuItem q3map(settings, "itemQ3map", "&Q3Map2 Directory");
    MenuSeparator line(settings, "itemNothing");
    Menu game(settings, "mnuGame", "&Game Mode");
    MenuItem q3(game, "itemModeQ3", "&Quake 3");
    MenuItem et(game, "itemModeET", "Enemy Territory");
    MenuItem about(form, "mnuAbout", "About");

    // The bar has two top entries, Settings and About, because about is attached to the form
    // directly rather than to a menu.
    HMENU bar = GetMenu(form.window());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    HMENU settingsMenu = GetSubMenu(bar, 0);
    EXPECT_EQ(GetMenuItemCount(settingsMenu), 3);
    // Positions follow construction order: item 0, the separator 1, the game submenu 2.
    EXPECT_EQ(GetMenuState(settingsMenu, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    ASSERT_NE(GetSubMenu(settingsMenu, 2), nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(settingsMenu, 2)), 2);
    EXPECT_EQ(game.caption(), "&Game Mode");

    // Never grouped: checking one leaves the other as it was.
    q3.setChecked(true);
    et.setChecked(true);
    q3.setChecked(false);
    EXPECT_FALSE(q3.checked());
    EXPECT_TRUE(et.checked());
    HMENU gameMenu = GetSubMenu(settingsMenu, 2);
    // Position 1 of the game submenu is et, which stays checked after q3 is unchecked.
    EXPECT_EQ(GetMenuState(gameMenu, 1, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);

    // A click on the item, as the menu reports it, runs its handler; a
    // disabled item's does not run.
    int clicks = 0;
    about.onClick = [&] { ++clicks; };
    // Sends the WM_COMMAND the menu itself would send, using the item's real id, so the route from
    // command id to handler is tested.
    SendMessageW(form.window(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(bar, 1), 0), 0);
    about.setEnabled(false);
    // Clicking a disabled item must not run onClick, so the count stays at 1.
    about.click();
    EXPECT_EQ(clicks, 1);
}

TEST(Win32Menu, ShortcutChoosesTheItemWithTheMenuClosed) {
    TestForm form;
    Menu settings(form, "mnuSettings", "&Settings");
    MenuItem exit(settings, "itemExit", "&Exit");
    exit.setShortcut("Ctrl+X");
    CommandButton button(form, "Command1", "&Refresh");
    int exits = 0;
    exit.onClick = [&] { ++exits; };
    form.show();
    // Focus goes to a button, so the shortcut must work with the menu closed and focus elsewhere.
    button.setFocus();
    EXPECT_EQ(exit.shortcut(), "Ctrl+X");

    // The menu shows the shortcut beside the caption.
    wchar_t text[64] = {};
    GetMenuStringW(GetSubMenu(GetMenu(form.window()), 0), 0, text, 64, MF_BYPOSITION);
    // Win32 menus show the text after a tab as the shortcut column.
    EXPECT_EQ(std::wstring(text), L"&Exit\tCtrl+X");

    // Ctrl+X as it arrives with Ctrl held down.
    BYTE keys[256] = {};
    // Ctrl is marked down by the high bit, 0x80, in the thread's keyboard state only for this key
    // press, and is cleared afterwards so it does not turn later keys into Ctrl chords.
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    pressKey('X');
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(exits, 1);
}

TEST(Win32Keyboard, EnterPressesTheFocusedButtonElseTheDefaultAndEscapeTheCancel) {
    TestForm form;
    CommandButton ok(form, "OKButton", "OK");
    CommandButton cancel(form, "CancelButton", "Cancel");
    CheckBox check(form, "Check1", "Pause after Decompile");
    ok.place(120, 120, 1215, 375);
    cancel.place(120, 600, 1215, 375);
    check.place(120, 1080, 2415, 255);
    std::string pressed;
    ok.onClick = [&] { pressed += "ok "; };
    cancel.onClick = [&] { pressed += "cancel "; };
    form.setDefaultButton(&ok);
    form.setCancelButton(&cancel);
    form.show();

    // With the check box focused, Enter goes to the default button; with a button focused, Enter
    // presses that button; Escape goes to the cancel button.
    check.setFocus();
    pressKey(VK_RETURN);
    EXPECT_EQ(pressed, "ok ");
    cancel.setFocus();
    pressKey(VK_RETURN);
    EXPECT_EQ(pressed, "ok cancel ");
    check.setFocus();
    pressKey(VK_ESCAPE);
    EXPECT_EQ(pressed, "ok cancel cancel ");
    // The default button answers WM_GETDLGCODE with DLGC_DEFPUSHBUTTON, which is how dialog-style
    // navigation finds it.
    EXPECT_EQ(SendMessageW(windowOf(ok), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
              DLGC_DEFPUSHBUTTON);
}

TEST(Win32Keyboard, TabFollowsTheTabOrderAndAltLetterPressesTheButton) {
    TestForm form;
    CommandButton first(form, "Command1", "&Decompile");
    CommandButton second(form, "Command2", "&Browse");
    CheckBox check(form, "Check1", "Pause after Decompile");
    first.place(120, 120, 1215, 375);
    second.place(120, 600, 1215, 375);
    check.place(120, 1080, 2415, 255);
    // The tab order differs from the creation order, so following it shows setTabOrder takes
    // effect.
    form.setTabOrder({&check, &second, &first});
    int browses = 0;
    second.onClick = [&] { ++browses; };
    form.show();

    check.setFocus();
    pressKey(VK_TAB);
    EXPECT_TRUE(second.hasFocus());
    pressKey(VK_TAB);
    EXPECT_TRUE(first.hasFocus());

    // Alt+B matches the & before B in &Browse and presses that button while focus is on another
    // one.
    pressKey('B', /*alt=*/true);
    EXPECT_EQ(browses, 1);
}

TEST(Win32Controls, CheckBoxValueAndClicks) {
    TestForm form;
    CheckBox check(form, "Check1", "Pause after Decompile");
    check.place(120, 120, 2415, 255);
    form.show();
    int clicks = 0;
    check.onClick = [&] { ++clicks; };
    EXPECT_EQ(check.value(), 0);
    // Any non-zero value is stored as 1, that is, checked.
    check.setValue(7);
    EXPECT_EQ(check.value(), 1);
    EXPECT_EQ(clicks, 0);                           // setting the value is no click
    // BM_CLICK toggles the box as a real click does and fires onClick once.
    SendMessageW(windowOf(check), BM_CLICK, 0, 0);  // the person's click
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(clicks, 1);
    check.setEnabled(false);
    // A disabled check box ignores click, so both the value and the count stay the same.
    check.click();
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST(Win32Controls, ButtonCaptionFontAndToolTip) {
    TestForm form;
    CommandButton button(form, "Command1", "&Decompile");
    button.setFontPoints(18);
    button.setToolTip("Decompile the selected map");
    EXPECT_EQ(button.caption(), "&Decompile");
    EXPECT_EQ(button.toolTip(), "Decompile the selected map");
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(windowOf(button), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    // Points become a negative lfHeight, the character height in pixels: 18 points at 96 DPI gives
    // -24.
    EXPECT_EQ(font.lfHeight, -MulDiv(18, win32::systemDpi(), 72));
    // The face is the system's message font, never one named here.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(metrics.lfMessageFont.lfFaceName));
}

}  // namespace

/*
 * Tests that each settings item of the main window opens its form without blocking the main
 * window, and that choosing it again while the form is loaded shows that same form without loading
 * it again. MenuCase pairs a pointer to the frmMain item with the form name and the ProgramState
 * field the form's label shows; the about box has none, so its label checks are skipped. The field
 * is changed between the two clicks: a form loaded a second time would show "/second".
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "DialogTestBed.h"
#include "FormNames.h"
#include "GameFolderDialog.h"
#include "frmMain.h"
#include "frmQ3Map.h"

namespace {

struct MenuCase {
    // Pointer to the frmMain menu item, clicked through main->*item.
    MenuItem frmMain::*item;
    const char* form;
    std::string ProgramState::*shownField;  // what the form's lblFile shows from its load
};

const MenuCase kMenuCases[] = {
    {&frmMain::itemQ3map, kFrmQ3Map, &ProgramState::q3map},
    {&frmMain::itemQ3dir, kFrmQ3dir, &ProgramState::q3dir},
    {&frmMain::itemRTCWdir, kFrmRTCWdir, &ProgramState::rtcwdir},
    {&frmMain::itemETdir, kFrmETdir, &ProgramState::etdir},
    {&frmMain::mnuAbout, kFrmAbout, nullptr},
};

void PrintTo(const MenuCase& menu, std::ostream* out) {
    *out << menu.form;
}

class SettingsMenuTest : public testing::TestWithParam<MenuCase> {};

INSTANTIATE_TEST_SUITE_P(Items, SettingsMenuTest, testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.form); });

std::string lblFileOf(Form* form) {
    // Game folder dialogs are found by dynamic_cast, and any other form is taken as frmQ3Map; only
    // the cases with a shownField call this, and the one such form that is not a folder dialog is
    // frmQ3Map.
    if (auto* folders = dynamic_cast<GameFolderDialog*>(form)) return folders->lblFile.caption();
    return static_cast<frmQ3Map*>(form)->lblFile.caption();
}

TEST_P(SettingsMenuTest, ChoosingTheItemAgainBringsTheOpenWindowForwardWithoutALoad) {
    const MenuCase& menu = GetParam();
    DialogTestBed bed;
    auto* main = bed.show<frmMain>(kFrmMain);
    if (menu.shownField) bed.state.*menu.shownField = "/first";

    (main->*menu.item).click();
    Form* opened = bed.forms.loaded(menu.form);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->visible());
    // No modal widget is active, so the form opened without blocking the main window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the main window stays usable";

    if (menu.shownField) bed.state.*menu.shownField = "/second";
    opened->hide();  // as good as behind another window, and easier to see
    (main->*menu.item).click();
    // The same pointer is returned, so no new form was loaded.
    EXPECT_EQ(bed.forms.loaded(menu.form), opened);
    EXPECT_TRUE(opened->visible());
    if (menu.shownField) {
        EXPECT_EQ(lblFileOf(opened), "/first") << "a second load would show the changed field";
    }
}

}  // namespace

/*
 * Tests the about box opened through DialogTestBed: its captions, the warning raised by a click on
 * its picture, and that Return unloads it because OK is the only control that can take the focus.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "DialogTestBed.h"
#include "FormNames.h"
#include "QtBodies.h"
#include "frmAbout.h"

namespace {

TEST(frmAboutTest, VersionLabelHasABlankBeforeEachNumber) {
    DialogTestBed bed;
    auto* about = bed.show<frmAbout>(kFrmAbout);
    EXPECT_EQ(about->caption(), "About");
    EXPECT_EQ(about->Label1.caption(), "Corvane BSP Decompiler");
    EXPECT_EQ(about->lblVersion.caption(), "Version  1. 0. 0");
}

TEST(frmAboutTest, ClickingThePictureWarns) {
    DialogTestBed bed;
    auto* about = bed.show<frmAbout>(kFrmAbout);
    QTest::mouseClick(widgetOf(about->Image1), Qt::LeftButton);
    EXPECT_EQ(bed.dialogs.shown,
              (std::vector<ShownMessage>{{"Don't play with fire! It's hot!", "Warning:"}}));
    // The warning leaves the about box loaded.
    EXPECT_TRUE(bed.isLoaded(kFrmAbout));
}

TEST(frmAboutTest, EnterPressesOkWhichIsTheOnlyControlThatTakesTheFocus) {
    DialogTestBed bed;
    auto* about = bed.show<frmAbout>(kFrmAbout);
    for (QWidget* control : clientOf(*about)->findChildren<QWidget*>()) {
        // For each child widget, taking focus must be true exactly when the widget is Command1.
        EXPECT_EQ(control->focusPolicy() != Qt::NoFocus, control == widgetOf(about->Command1))
            << control->objectName().toStdString();
    }
    QTest::keyClick(windowOf(*about), Qt::Key_Return);
    // Return pressed on the window closes and unloads the box.
    EXPECT_FALSE(bed.isLoaded(kFrmAbout));
}

}  // namespace

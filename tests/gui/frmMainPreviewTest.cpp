/*
 * Checks the main window's map preview. Picking a map with real data draws it beside the list once
 * the work done off the GUI thread has been posted back. A map with nothing to draw clears the
 * picture and captions it "no preview". A picture set directly is fitted whole into its frame in
 * its own proportions. The tests poll the caption because the drawing finishes later than the
 * click.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>

#include "Application.h"
#include "frmMainTestBed.h"

namespace {

// Lets the preview's thread finish and its posted work run.
bool waitForCaption(const Label& caption, const std::string& unlike) {
    QElapsedTimer timer;
    timer.start();
    // Waits up to ten seconds, processing events each turn so posted work can reach the label, and
    // reports false if the caption still equals unlike.
    while (timer.elapsed() < 10000) {
        Application::processEvents();
        if (caption.caption() != unlike) return true;
        QThread::msleep(5);
    }
    return false;
}

TEST_F(frmMainTest, TheSelectedMapIsDrawnBesideTheListOnceReady) {
    q3maps.write("q3dm17.bsp", readBytes(testData("testbox.bsp")));
    storeSetting("q3dir", q3maps.pathText());
    frmMain& form = start();
    EXPECT_EQ(form.lblPreview.caption(), "");
    EXPECT_EQ(form.picPreview.imageWidth(), 0);

    clickFile(form, "q3dm17.bsp");
    ASSERT_TRUE(waitForCaption(form.lblPreview, ""));
    EXPECT_TRUE(form.lblPreview.caption().starts_with("drawn from the map, "))
        << form.lblPreview.caption();
    EXPECT_TRUE(form.lblPreview.caption().ends_with(" units"));
    EXPECT_EQ(std::max(form.picPreview.imageWidth(), form.picPreview.imageHeight()), kDrawingSide);

    // A map with nothing to draw: the picture goes, the caption says so.
    const std::string drawn = form.lblPreview.caption();
    clickFile(form, "q3dm2.bsp");
    ASSERT_TRUE(waitForCaption(form.lblPreview, drawn));
    EXPECT_EQ(form.lblPreview.caption(), "no preview");
    EXPECT_EQ(form.picPreview.imageWidth(), 0);
}

TEST_F(frmMainTest, APictureIsShownWholeInItsProportionsCentred) {
    frmMain& form = start();
    const TwipsRect frame = form.picPreview.placement();
    form.picPreview.setImage(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200));
    const PictureArea area = form.picPreview.drawnRect();
    EXPECT_EQ(area, fitPicture(4, 2, twipsToPixels(frame.width), twipsToPixels(frame.height)));
    EXPECT_LE(std::abs(area.width - 2 * area.height), 1);
    // Five bytes against the 4 × 2 × 4 = 32 a 4×2 image needs: the image is dropped and the drawn
    // area goes back to empty.
    form.picPreview.setImage(4, 2, std::vector<std::uint8_t>(5));  // bytes short of the size
    EXPECT_EQ(form.picPreview.imageWidth(), 0);
    EXPECT_EQ(form.picPreview.drawnRect(), PictureArea{});
}

}  // namespace

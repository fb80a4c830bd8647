/*
 * Lays the about box out in twips when it is built, writes the real version when it loads, and
 * hides and unloads itself on OK.
 */
#include "frmAbout.h"

#include "settings/Version.h"
#include "text/NumberText.h"

namespace {

constexpr double kTitlePoints = 24;
constexpr double kVersionPoints = 13.5;

}  // namespace

// Only the dialogs are kept from the services, for the icon's click message.
frmAbout::frmAbout(FormServices& services) : dialogs_(services.dialogs) {
    setCaption("About");
    setBorder(FormBorder::FixedSingle);
    setClientSize(5190, 2325);

    Label1.setCaption(kProductName);
    Label1.setFontPoints(kTitlePoints);
    Label1.place(1080, 120, 3855, 1095);
    Image1.place(120, 360, 840, 840);
    Image1.showProgramIcon();
    Label2.place(2760, 1320, 1575, 255);
    lblVersion.setFontPoints(kVersionPoints);
    lblVersion.setAlignment(TextAlignment::Centre);
    lblVersion.place(1320, 1560, 1935, 375);
    Command1.place(3600, 1560, 1335, 495);
    // OK is the default button and takes the focus, so the box opens ready to be closed.
    setDefaultButton(&Command1);
    Command1.setFocus();
    Label3.place(360, 2040, 2535, 255);

    Image1.onClick = [this] { Image1_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
}

void frmAbout::Form_Load() {
    // NumberText puts a blank before each number: "Version  1. 0. 0".
    lblVersion.setCaption("Version " + NumberText(kVersionMajor) + "." + NumberText(kVersionMinor) +
                          "." + NumberText(kVersionRevision));
}

void frmAbout::Image1_Click() {
    dialogs_.message("Don't play with fire! It's hot!", "Warning:");
}

void frmAbout::Command1_Click() {
    // Hiding first takes the box off the screen before it is unloaded.
    hide();
    unload();
}

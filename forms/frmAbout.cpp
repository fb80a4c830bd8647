#include "frmAbout.h"

#include "ClassicFont.h"
#include "NumberText.h"
#include "ProgramIcon.h"  // resources/
#include "Twips.h"
#include "Version.h"

namespace {

constexpr double kTitlePoints = 24;
constexpr double kVersionPoints = 13.5;

}  // namespace

frmAbout::frmAbout(FormServices& services) : dialogs_(services.dialogs) {
    setWindowTitle(QStringLiteral("About"));
    setFixedBorder(/*withMinimiseButton=*/false);
    setClientSizeInTwips(5190, 2325);
    QWidget* area = client();

    Label1 = new Label(QStringLiteral("Label1"), QString::fromUtf8(kProductName), area);
    Label1->setFont(classicFont(kTitlePoints));
    placeInTwips(*Label1, 1080, 120, 3855, 1095);

    Image1 = new Image(QStringLiteral("Image1"), area);
    placeInTwips(*Image1, 120, 360, 840, 840);
    Image1->setPicture(ProgramIcon());

    Label2 = new Label(QStringLiteral("Label2"), QStringLiteral("Powered by q3map2"), area);
    placeInTwips(*Label2, 2760, 1320, 1575, 255);

    lblVersion = new Label(QStringLiteral("lblVersion"), QStringLiteral("Version 0.0.0"), area);
    lblVersion->setFont(classicFont(kVersionPoints));
    lblVersion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeInTwips(*lblVersion, 1320, 1560, 1935, 375);

    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("&OK"), area);
    Command1->setDefault(true);
    placeInTwips(*Command1, 3600, 1560, 1335, 495);
    Command1->setFocus();

    Label3 =
        new Label(QStringLiteral("Label3"), QStringLiteral("For Quake 3, RTCW and ET maps"), area);
    placeInTwips(*Label3, 360, 2040, 2535, 255);

    connect(Image1, &Image::click, this, &frmAbout::Image1_Click);
    connect(Command1, &CommandButton::clicked, this, &frmAbout::Command1_Click);
}

void frmAbout::Form_Load() {
    // NumberText puts a blank before each number: "Version  1. 0. 0".
    const std::string version = "Version " + NumberText(kVersionMajor) + "." +
                                NumberText(kVersionMinor) + "." + NumberText(kVersionRevision);
    lblVersion->setCaption(QString::fromStdString(version));
}

void frmAbout::Image1_Click() {
    dialogs_.message("Don't play with fire! It's hot!", "Warning:");
}

void frmAbout::Command1_Click() {
    hideForm();
    unloadForm();
}

#include "GameFolderDialog.h"

#include "FixedDialogBorder.h"
#include "Twips.h"

GameFolderDialog::GameFolderDialog(const GameFolderDialogConfig& config, FormServices& services)
    : field_(services.state.*config.field) {
    setWindowTitle(QString::fromUtf8(config.caption));
    setFixedDialogBorder(*this);
    setClientSizeInTwips(6030, 3195);
    QWidget* area = client();

    lblDescription =
        new Label(QStringLiteral("lblDescription"), QString::fromUtf8(config.description), area);
    placeInTwips(*lblDescription, 240, config.descriptionTop, 4095, 375);

    Drive1 = new DriveList(QStringLiteral("Drive1"), area);
    placeInTwips(*Drive1, 240, config.driveTop, 2055, 315);

    Dir1 = new FolderTree(QStringLiteral("Dir1"), area);
    placeInTwips(*Dir1, 240, config.folderTop, 2055, 1440);

    lblFile = new Label(QStringLiteral("lblFile"), QString(), area);
    placeInTwips(*lblFile, 2400, config.fileTop, 3495, 615);

    OKButton = new CommandButton(QStringLiteral("OKButton"), QStringLiteral("OK"), area);
    placeInTwips(*OKButton, 4680, 120, 1215, 375);

    CancelButton =
        new CommandButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), area);
    placeInTwips(*CancelButton, 4680, 600, 1215, 375);

    setTabOrder(OKButton, CancelButton);
    if (config.tabOrder == FolderTabOrder::DriveThenFolder) {
        setTabOrder(CancelButton, Drive1);
        setTabOrder(Drive1, Dir1);
    } else {
        setTabOrder(CancelButton, Dir1);
        setTabOrder(Dir1, Drive1);
    }
    OKButton->setFocus();

    connect(Drive1, &DriveList::change, this, &GameFolderDialog::Drive1_Change);
    connect(Dir1, &FolderTree::change, this, &GameFolderDialog::Dir1_Change);
    connect(OKButton, &CommandButton::clicked, this, &GameFolderDialog::OKButton_Click);
    connect(CancelButton, &CommandButton::clicked, this, &GameFolderDialog::CancelButton_Click);
}

void GameFolderDialog::Form_Load() {
    lblFile->setCaption(QString::fromStdString(field_));
}

void GameFolderDialog::Drive1_Change() {
    Dir1->setPath(Drive1->drive());
    lblFile->setCaption(Dir1->path());
}

void GameFolderDialog::Dir1_Change() {
    lblFile->setCaption(Dir1->path());
}

void GameFolderDialog::OKButton_Click() {
    field_ = Dir1->path().toStdString();
    hideForm();
    unloadForm();
}

void GameFolderDialog::CancelButton_Click() {
    hideForm();
    unloadForm();
}

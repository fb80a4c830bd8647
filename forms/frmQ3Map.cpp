#include "frmQ3Map.h"

#include "FixedDialogBorder.h"
#include "PathRules.h"
#include "Twips.h"

namespace {

constexpr const char* kDescription =
    "Please find your q3map2.exe file in the browser. NOTE: q3map2.exe MUST be version 2.5.6 or "
    "later!";

#ifdef _WIN32
constexpr const char* kConverterPattern = "*.exe";
constexpr bool kListRunnableFilesOnly = false;
#else
// q3map2 has no extension here, so no pattern picks it out: every file is a
// candidate and only those that may be run are listed.
constexpr const char* kConverterPattern = "*";
constexpr bool kListRunnableFilesOnly = true;
#endif

}  // namespace

frmQ3Map::frmQ3Map(FormServices& services)
    : state_(services.state), separator_(services.separator) {
    setWindowTitle(QStringLiteral("Q3Map2.exe Directory"));
    setFixedDialogBorder(*this);
    setClientSizeInTwips(6030, 3585);
    QWidget* area = client();

    lblDescription =
        new Label(QStringLiteral("lblDescription"), QString::fromUtf8(kDescription), area);
    placeInTwips(*lblDescription, 240, 120, 4095, 375);

    Drive1 = new DriveList(QStringLiteral("Drive1"), area);
    placeInTwips(*Drive1, 240, 600, 2055, 315);

    Dir1 = new FolderTree(QStringLiteral("Dir1"), area);
    placeInTwips(*Dir1, 240, 960, 2055, 1440);

    File1 = new FileList(QStringLiteral("File1"), area);
    placeInTwips(*File1, 240, 2640, 2055, 870);

    lblFile = new Label(QStringLiteral("lblFile"), QString(), area);
    placeInTwips(*lblFile, 2400, 1320, 3495, 615);

    OKButton = new CommandButton(QStringLiteral("OKButton"), QStringLiteral("OK"), area);
    placeInTwips(*OKButton, 4680, 120, 1215, 375);

    CancelButton =
        new CommandButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), area);
    placeInTwips(*CancelButton, 4680, 600, 1215, 375);

    // The list starts where the tree does, at the working folder.
    File1->setPattern(QString::fromLatin1(kConverterPattern));
    File1->setExecutablesOnly(kListRunnableFilesOnly);
    File1->setPath(Dir1->path());

    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, File1);
    setTabOrder(File1, Dir1);
    setTabOrder(Dir1, Drive1);
    OKButton->setFocus();

    connect(Drive1, &DriveList::change, this, &frmQ3Map::Drive1_Change);
    connect(Dir1, &FolderTree::change, this, &frmQ3Map::Dir1_Change);
    connect(File1, &FileList::click, this, &frmQ3Map::File1_Click);
    connect(OKButton, &CommandButton::clicked, this, &frmQ3Map::OKButton_Click);
    connect(CancelButton, &CommandButton::clicked, this, &frmQ3Map::CancelButton_Click);
}

void frmQ3Map::Form_Load() {
    lblFile->setCaption(QString::fromStdString(state_.q3map));
}

void frmQ3Map::Drive1_Change() {
    // The tree's change event moves the file list.
    Dir1->setPath(Drive1->drive());
}

void frmQ3Map::Dir1_Change() {
    File1->setPath(Dir1->path());
}

void frmQ3Map::File1_Click() {
    state_.q3map = selectedConverter();
    lblFile->setCaption(QString::fromStdString(state_.q3map));
}

void frmQ3Map::OKButton_Click() {
    state_.q3map = selectedConverter();
    state_.q3mapdir = File1->path().toStdString();
    hideForm();
    unloadForm();
}

void frmQ3Map::CancelButton_Click() {
    hideForm();
    unloadForm();
}

std::string frmQ3Map::selectedConverter() const {
    return joinPath(File1->path().toStdString(), File1->fileName().toStdString(), separator_);
}

/*
 * A drop-down of the roots of mounted volumes. It starts on the current folder's volume and raises
 * onChange only when the chosen drive differs from the last one reported. pick() plays a person's
 * choice through the same activated signal, so both paths share one check.
 */
#include "DriveList.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "QtBodies.h"
#include "text/NaturalOrder.h"

namespace {

// Collects ready, valid volumes rooted at folders, plus the file-system root, in natural order.
// unique works after the sort, so a root that is also listed as a volume appears once.
std::vector<std::string> mountedDrives() {
    std::vector<std::string> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Containers bind-mount single files (/etc/hosts): only folders are drives.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
            drives.push_back(fromQt(QDir::toNativeSeparators(volume.rootPath())));
        }
    }
    // Adding the root means the list is never empty.
    drives.push_back(fromQt(QDir::toNativeSeparators(QDir::rootPath())));
    sortNaturally(drives);
    drives.erase(std::unique(drives.begin(), drives.end()), drives.end());
    return drives;
}

}  // namespace

struct DriveList::Body : ControlBody {
    explicit Body(QComboBox* list) : ControlBody(list), list(list) {}
    QComboBox* list;
    // The drive the last change was raised for, so that picking the same
    // drive again is no change.
    QString reportedDrive;
};

DriveList::DriveList(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>(new QComboBox(clientOf(form)))) {
    QComboBox* list = own().list;
    for (const std::string& drive : mountedDrives()) list->addItem(toQt(drive));
    // Selects the current folder's volume without raising onChange, because setDrive records it as
    // reported.
    setDrive(fromQt(QDir::toNativeSeparators(QStorageInfo(QDir::currentPath()).rootPath())));
    // activated comes only from a person's choice or from pick(), never from setCurrentIndex.
    QObject::connect(list, &QComboBox::activated, list, [this](int) {
        if (own().list->currentText() == own().reportedDrive) return;
        own().reportedDrive = own().list->currentText();
        if (onChange) onChange();
    });
}

DriveList::Body& DriveList::own() const {
    return static_cast<Body&>(body());
}

std::string DriveList::drive() const {
    return fromQt(own().list->currentText());
}

// A drive not in the list leaves the selection as it is. Either way, the drive shown becomes the
// reported one.
void DriveList::setDrive(const std::string& drive) {
    const int index = own().list->findText(toQt(drive));
    if (index >= 0) own().list->setCurrentIndex(index);
    own().reportedDrive = own().list->currentText();
}

std::vector<std::string> DriveList::drives() const {
    std::vector<std::string> drives;
    for (int i = 0; i < own().list->count(); ++i) drives.push_back(fromQt(own().list->itemText(i)));
    return drives;
}

void DriveList::pick(const std::string& drive) {
    const int index = own().list->findText(toQt(drive));
    // Like a person's click, this does nothing for an unknown drive or a disabled list.
    if (index < 0 || !enabled()) return;
    own().list->setCurrentIndex(index);
    emit own().list->activated(index);
}

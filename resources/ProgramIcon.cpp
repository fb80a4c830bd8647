#include "ProgramIcon.h"

#include <QImageReader>
#include <QPixmap>

QIcon ProgramIcon() {
    // Read as the PNG it is: left to find the format itself, Qt would load
    // every image plug-in installed to ask each whether it reads the file.
    QImageReader reader(QString::fromLatin1(kProgramIconPath), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

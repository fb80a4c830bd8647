/*
 * Builds the program's icon from the PNG at its resource path.
 */
#include "ProgramIcon.h"

#include <QPixmap>

#include "PngImage.h"

QIcon ProgramIcon() {
    return QIcon(QPixmap::fromImage(readPngImage(QString::fromLatin1(kProgramIconPath))));
}

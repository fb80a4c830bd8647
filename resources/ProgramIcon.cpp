#include "ProgramIcon.h"

QIcon ProgramIcon() {
    return QIcon(QString::fromLatin1(kProgramIconPath));
}

#include "ClassicFont.h"

#include <QApplication>
#include <QFontDatabase>

// Returns a font of the given point size in MS Sans Serif when installed, else in the
// application's default family.
QFont classicFont(double pointSize) {
    const QString classicFamily = QStringLiteral("MS Sans Serif");
    QFont font =
        QFontDatabase::hasFamily(classicFamily) ? QFont(classicFamily) : QApplication::font();
    font.setPointSizeF(pointSize);
    return font;
}

#include "ClassicFont.h"

#include <QApplication>
#include <QFontDatabase>

QFont classicFont(double pointSize) {
    const QString classicFamily = QStringLiteral("MS Sans Serif");
    // Asking the font database costs fontconfig a search each time; the answer
    // does not change while the program runs.
    static const bool hasClassicFamily = QFontDatabase::hasFamily(classicFamily);
    QFont font = hasClassicFamily ? QFont(classicFamily) : QApplication::font();
    font.setPointSizeF(pointSize);
    return font;
}

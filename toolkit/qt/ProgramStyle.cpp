#include "ProgramStyle.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QStyleOption>

#include "PngImage.h"  // resources/

namespace {

// Where Qt's common style keeps the extension button's pictures, by size.
constexpr const char* kExtensionIconPrefix = ":/qt-project.org/styles/commonstyle/images/";
constexpr int kExtensionIconSizes[] = {8, 16, 32};

// The extension button's icon from Qt's own pictures; a null icon if one of
// them cannot be read.
QIcon extensionIcon(bool rightToLeft) {
    const QString name = QString::fromLatin1(kExtensionIconPrefix) +
                         QString::fromLatin1(rightToLeft ? "toolbar-ext-h-rtl-" : "toolbar-ext-h-");
    QIcon icon;
    for (const int size : kExtensionIconSizes) {
        const QImage picture = readPngImage(name + QString::number(size) + QLatin1String(".png"));
        if (picture.isNull()) return QIcon();
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // Qt's own styles take this icon from the common style's pictures;
    // another style (a desktop's plug-in) may draw its own.
    const QString base = baseStyle()->name();
    const bool picturesOfQt = base == QLatin1String("fusion") || base == QLatin1String("windows");
    if (standardIcon == SP_ToolBarHorizontalExtensionButton && picturesOfQt) {
        const bool rightToLeft =
            option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        const QIcon icon = extensionIcon(rightToLeft);
        if (!icon.isNull()) return icon;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

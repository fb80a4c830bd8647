#pragma once

#include <QProxyStyle>

// The application's style: the one Qt would choose (the platform's, or the
// one the person asked for with -style or QT_STYLE_OVERRIDE), unchanged but
// for how the menu bar's extension button gets its icon. Every menu bar makes
// that button, hidden until the menu does not fit, and Qt reads its icon
// leaving the image format to be found: which loads every image plug-in
// installed to ask each whether it reads a PNG, before the first window is
// shown. Here the same pictures are read as the PNGs they are, where the
// style is one of Qt's own.
class ProgramStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

// The windows are laid out in twips, as the classic forms were. Qt's logical
// pixel is the 96-dots-per-inch pixel, so 15 twips make one, and Qt's high-DPI
// scaling takes the layout to the real screen.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

inline QSize twipsSize(int width, int height) {
    return {twipsToPixels(width), twipsToPixels(height)};
}

// Places a control inside its form's client area.
inline void placeInTwips(QWidget& control, int left, int top, int width, int height) {
    control.setGeometry(twipsRect(left, top, width, height));
}

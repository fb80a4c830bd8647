#pragma once

#include <QImage>
#include <QString>

// Reads a PNG as the PNG it is: left to find the format itself, Qt's reader
// loads every image plug-in installed to ask each whether it reads the file,
// a cost the first window would pay. A null image if it cannot be read.
QImage readPngImage(const QString& path);

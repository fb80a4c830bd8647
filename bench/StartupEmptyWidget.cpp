// The least a Qt Widgets program does to put a window on the screen: a
// QApplication and an empty QWidget, shown; then the process ends. It draws
// no text, so it never starts the font system: a reference beside the floor,
// the one-word window. Run by bench_startup as a whole process.
#include <QApplication>
#include <QWidget>

#include "ExitAfterFirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    ExitAfterFirstPaint exitWhenShown(window, [] { return EXIT_SUCCESS; });
    window.show();
    return application.exec();
}

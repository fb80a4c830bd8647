// The floor of start-up: a QApplication showing one QLabel with one word, the
// least a window with any text does. The empty QWidget draws no text and so
// never loads a font; this one pays for the font system, as every program with
// a word on its window does. Run by bench_startup as a whole process.
#include <QApplication>
#include <QLabel>

#include "ExitAfterFirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Corvane"));
    ExitAfterFirstPaint exitWhenShown(window, [] { return EXIT_SUCCESS; });
    window.show();
    return application.exec();
}

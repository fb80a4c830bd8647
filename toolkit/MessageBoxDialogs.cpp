/*
 * A message is a modal box with no icon and one OK button over the active window, and it blocks
 * until the person closes it.
 */
#include "MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxDialogs::message(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

/*
 * Shows modal message boxes over the active window. message offers OK alone. choose adds one
 * button per choice and returns the index of the one pressed, with the last choice standing for
 * cancel.
 */
#include "MessageBoxDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

void MessageBoxDialogs::message(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

std::size_t MessageBoxDialogs::choose(const std::string& text, const std::string& title,
                                      const std::vector<std::string>& choices) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::vector<QAbstractButton*> buttons;
    for (const std::string& choice : choices)
        buttons.push_back(box.addButton(QString::fromStdString(choice), QMessageBox::AcceptRole));
    // The last choice cancels: Escape and the close box press it too.
    if (!buttons.empty()) box.setEscapeButton(buttons.back());
    box.exec();
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    // For example, with choices Save, Discard and Cancel, pressing Discard returns 1, and Escape
    // or the close box returns 2.
    return pressed == buttons.end() ? choices.size() - 1
                                    : static_cast<std::size_t>(pressed - buttons.begin());
}

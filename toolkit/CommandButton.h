#pragma once

#include <QPushButton>

// A push button with a click event (QPushButton::clicked). setDefault(true)
// makes it the one Enter presses on its form.
class CommandButton : public QPushButton {
    Q_OBJECT

  public:
    CommandButton(const QString& name, const QString& caption, QWidget* parent);
};

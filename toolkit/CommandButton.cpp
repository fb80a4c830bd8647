#include "CommandButton.h"

CommandButton::CommandButton(const QString& name, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setObjectName(name);
    // The form decides what Enter presses, not the button with the focus alone.
    setAutoDefault(false);
}

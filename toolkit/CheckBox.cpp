/*
 * Creates a Qt check box showing the caption, named through setObjectName.
 */
#include "CheckBox.h"

CheckBox::CheckBox(const QString& name, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {
    setObjectName(name);
}

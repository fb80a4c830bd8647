#pragma once

#include <QCheckBox>

// A check box whose value is 1 when ticked and 0 when not.
class CheckBox : public QCheckBox {
    Q_OBJECT

  public:
    CheckBox(const QString& name, const QString& caption, QWidget* parent);

    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }
};

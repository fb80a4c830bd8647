/*
 * Puts a QCheckBox on the form's client area and maps its checked state to the classic 0/1 value.
 */
#include "CheckBox.h"

#include <QCheckBox>

#include "QtBodies.h"

struct CheckBox::Body : ControlBody {
    explicit Body(QCheckBox* box) : ControlBody(box), box(box) {}
    QCheckBox* box;
};

CheckBox::CheckBox(Form& form, std::string name, const std::string& caption)
    : Control(form, std::move(name),
              std::make_unique<Body>(new QCheckBox(toQt(caption), clientOf(form)))) {
    // clicked comes from a person's click or from click(), never from setValue, so onClick reports
    // clicks only.
    QObject::connect(own().box, &QCheckBox::clicked, own().box, [this] {
        if (onClick) onClick();
    });
}

CheckBox::Body& CheckBox::own() const {
    return static_cast<Body&>(body());
}

std::string CheckBox::caption() const {
    return fromQt(own().box->text());
}

void CheckBox::setCaption(const std::string& caption) {
    own().box->setText(toQt(caption));
}

int CheckBox::value() const {
    return own().box->isChecked() ? 1 : 0;
}

// Any nonzero value checks the box.
void CheckBox::setValue(int value) {
    own().box->setChecked(value != 0);
}

void CheckBox::click() {
    own().box->click();
}

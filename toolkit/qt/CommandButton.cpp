#include "CommandButton.h"

#include <QPushButton>

#include "QtBodies.h"

struct CommandButton::Body : ControlBody {
    explicit Body(QPushButton* button) : ControlBody(button), button(button) {
        // The form decides what Enter presses, not the button with the focus alone.
        button->setAutoDefault(false);
    }
    QPushButton* button;
};

CommandButton::CommandButton(Form& form, std::string name, const std::string& caption)
    : Control(form, std::move(name),
              std::make_unique<Body>(new QPushButton(toQt(caption), clientOf(form)))) {
    QObject::connect(own().button, &QPushButton::clicked, own().button, [this] {
        if (onClick) onClick();
    });
}

CommandButton::Body& CommandButton::own() const {
    return static_cast<Body&>(body());
}

std::string CommandButton::caption() const {
    return fromQt(own().button->text());
}

void CommandButton::setCaption(const std::string& caption) {
    own().button->setText(toQt(caption));
}

void CommandButton::click() {
    own().button->click();
}

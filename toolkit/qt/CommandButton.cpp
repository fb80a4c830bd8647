#include "CommandButton.h"

#include <QPushButton>
#include <QShortcutEvent>

#include "QtBodies.h"

namespace {

// Qt clicks a button for its mnemonic only some 100 ms after the key, to show
// it pressed: a key pressed in between (Down in the list) would change what
// the click reads. Here the mnemonic clicks at once, as the Windows dialog
// manager does.
class MnemonicButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut &&
            !static_cast<QShortcutEvent*>(event)->isAmbiguous() && isEnabled()) {
            click();
            return true;
        }
        return QPushButton::event(event);
    }
};

}  // namespace

struct CommandButton::Body : ControlBody {
    explicit Body(QPushButton* button) : ControlBody(button), button(button) {
        // The form decides what Enter presses, not the button with the focus alone.
        button->setAutoDefault(false);
    }
    QPushButton* button;
};

CommandButton::CommandButton(Form& form, std::string name, const std::string& caption)
    : Control(form, std::move(name),
              std::make_unique<Body>(new MnemonicButton(toQt(caption), clientOf(form)))) {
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

#include "MenuItem.h"

#include <QKeySequence>
#include <QMenuBar>

#include "QtBodies.h"

namespace {

QAction* newAction(const std::string& name, const std::string& caption, QWidget* window) {
    auto* action = new QAction(toQt(caption), window);
    action->setObjectName(toQt(name));
    return action;
}

}  // namespace

MenuItem::MenuItem(Menu& menu, std::string name, const std::string& caption)
    : name_(std::move(name)),
      body_(new MenuItemBody{newAction(name_, caption, windowOf(menu.body().form))}) {
    menu.body().menu->addAction(body_->action);
    QObject::connect(body_->action, &QAction::triggered, body_->action, [this](bool toggledTo) {
        // Qt has already toggled a checkable action; the check mark is the
        // handler's to set, so the toggle is taken back first.
        if (body_->action->isCheckable()) body_->action->setChecked(!toggledTo);
        if (onClick) onClick();
    });
}

MenuItem::MenuItem(Form& form, std::string name, const std::string& caption)
    : name_(std::move(name)), body_(new MenuItemBody{newAction(name_, caption, windowOf(form))}) {
    windowOf(form)->menuBar()->addAction(body_->action);
    QObject::connect(body_->action, &QAction::triggered, body_->action, [this](bool toggledTo) {
        if (body_->action->isCheckable()) body_->action->setChecked(!toggledTo);
        if (onClick) onClick();
    });
}

MenuItem::~MenuItem() = default;

std::string MenuItem::caption() const {
    return fromQt(body_->action->text());
}

void MenuItem::setCaption(const std::string& caption) {
    body_->action->setText(toQt(caption));
}

bool MenuItem::checked() const {
    return body_->action->isChecked();
}

void MenuItem::setChecked(bool checked) {
    // Only an item the program has set a check mark on keeps room for one.
    body_->action->setCheckable(true);
    body_->action->setChecked(checked);
}

bool MenuItem::enabled() const {
    return body_->action->isEnabled();
}

void MenuItem::setEnabled(bool enabled) {
    body_->action->setEnabled(enabled);
}

std::string MenuItem::shortcut() const {
    return fromQt(body_->action->shortcut().toString(QKeySequence::PortableText));
}

void MenuItem::setShortcut(const std::string& shortcut) {
    QAction* action = body_->action;
    action->setShortcut(QKeySequence::fromString(toQt(shortcut), QKeySequence::PortableText));
    // The shortcut must work while the menu is closed: the window holds the
    // action too.
    if (auto* window = qobject_cast<QWidget*>(action->parent())) window->addAction(action);
}

void MenuItem::click() {
    if (enabled()) body_->action->trigger();
}

/*
 * Wraps a Qt menu that is added either to a form's menu bar or as a submenu of another menu.
 * MenuBody keeps the menu together with the form that owns it, which submenus take from their
 * parent. Menus and separators get object names from their names.
 */
#include "Menu.h"

#include <QMenuBar>

#include "QtBodies.h"

Menu::Menu(Form& form, std::string name, const std::string& caption)
    : name_(std::move(name)),
      body_(new MenuBody{windowOf(form)->menuBar()->addMenu(toQt(caption)), form}) {
    body_->menu->setObjectName(toQt(name_));
}

Menu::Menu(Menu& parent, std::string name, const std::string& caption)
    : name_(std::move(name)),
      body_(new MenuBody{parent.body().menu->addMenu(toQt(caption)), parent.body().form}) {
    body_->menu->setObjectName(toQt(name_));
}

Menu::~Menu() = default;

std::string Menu::caption() const {
    return fromQt(body_->menu->title());
}

void Menu::setCaption(const std::string& caption) {
    body_->menu->setTitle(toQt(caption));
}

bool Menu::enabled() const {
    return body_->menu->isEnabled();
}

void Menu::setEnabled(bool enabled) {
    body_->menu->setEnabled(enabled);
}

MenuSeparator::MenuSeparator(Menu& menu, std::string name) : name_(std::move(name)) {
    // A separator keeps no body. Its name lives only on the separator action.
    menu.body().menu->addSeparator()->setObjectName(toQt(name_));
}

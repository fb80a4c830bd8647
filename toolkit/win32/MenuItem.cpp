/*
 * Adds command items to a menu or straight onto a form's menu bar. Each item is registered in the
 * form's menuCommands map under its command number, so a chosen command calls the item's click. A
 * shortcut text is parsed into an accelerator kept in the form's shortcuts map, after which the
 * form rebuilds its accelerator table, and the text is shown after a tab in the entry's caption.
 * The destructor takes the item out of both maps.
 */
#include "MenuItem.h"

#include <cctype>
#include <optional>

#include "Menu.h"
#include "MenuBody.h"

namespace {

// "Ctrl+X", "Shift+F5", "Ctrl+Alt+1": the accelerator, or nothing for a text
// that names no key.
std::optional<ACCEL> acceleratorFor(const std::string& shortcut, UINT command) {
    ACCEL accel{};
    accel.fVirt = FVIRTKEY;
    accel.cmd = static_cast<WORD>(command);
    std::string rest = shortcut;
    const struct {
        const char* prefix;
        BYTE flag;
    } modifiers[] = {{"Ctrl+", FCONTROL}, {"Shift+", FSHIFT}, {"Alt+", FALT}};
    // Modifiers may come in any order and are matched again until none is left, so "Shift+Ctrl+A"
    // gives FSHIFT and FCONTROL with the key 'A'.
    for (bool found = true; found;) {
        found = false;
        for (const auto& modifier : modifiers) {
            if (rest.rfind(modifier.prefix, 0) == 0) {
                accel.fVirt |= modifier.flag;
                rest.erase(0, std::char_traits<char>::length(modifier.prefix));
                found = true;
            }
        }
    }
    // A single letter or digit is its own virtual-key code once upper-cased, e.g. "Ctrl+s" gives
    // 'S'.
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        accel.key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(rest[0])));
        return accel;
    }
    if (rest.size() >= 2 && rest[0] == 'F') {
        // atoi stops at the first non-digit, so "F5" gives VK_F5, while "F13" and "Fx" (0) name no
        // key.
        const int number = std::atoi(rest.c_str() + 1);
        if (number >= 1 && number <= 12) {
            accel.key = static_cast<WORD>(VK_F1 + number - 1);
            return accel;
        }
    }
    return std::nullopt;
}

std::wstring shownText(const MenuItemBody& body) {
    // The shortcut stands right-aligned beside the caption.
    return win32::wide(body.shortcut.empty() ? body.caption : body.caption + "\t" + body.shortcut);
}

void addItem(MenuItem& item, MenuItemBody& body, HMENU parent, FormBody& form,
             const std::string& caption) {
    body.caption = caption;
    // nextId here is the number append is about to take, so the item's id equals
    // body.entry.command.
    body.entry.append(parent, form, MF_STRING, static_cast<UINT_PTR>(form.nextId), caption);
    // The lambda holds a reference to the item, and the destructor erases it from the map.
    form.menuCommands[static_cast<int>(body.entry.command)] = [&item] { item.click(); };
}

}  // namespace

MenuItem::MenuItem(Menu& menu, std::string name, const std::string& caption)
    : name_(std::move(name)), body_(std::make_unique<MenuItemBody>()) {
    addItem(*this, *body_, menu.body().menu, *menu.body().form, caption);
}

MenuItem::MenuItem(Form& form, std::string name, const std::string& caption)
    : name_(std::move(name)), body_(std::make_unique<MenuItemBody>()) {
    FormBody& owner = form.body();
    owner.setMenuBar();
    addItem(*this, *body_, owner.menuBar, owner, caption);
}

MenuItem::~MenuItem() {
    FormBody* form = body_->entry.form;
    const int command = static_cast<int>(body_->entry.command);
    form->menuCommands.erase(command);
    if (form->shortcuts.erase(command) != 0) form->rebuildAccelerators();
}

std::string MenuItem::caption() const {
    return body_->caption;
}

void MenuItem::setCaption(const std::string& caption) {
    body_->caption = caption;
    body_->entry.setCaption(shownText(*body_));
}

bool MenuItem::checked() const {
    return (GetMenuState(body_->entry.parent, body_->entry.command, MF_BYCOMMAND) & MF_CHECKED) !=
           0;
}

void MenuItem::setChecked(bool checked) {
    CheckMenuItem(body_->entry.parent, body_->entry.command,
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool MenuItem::enabled() const {
    return body_->entry.enabled();
}

void MenuItem::setEnabled(bool enabled) {
    body_->entry.setEnabled(enabled);
}

std::string MenuItem::shortcut() const {
    return body_->shortcut;
}

void MenuItem::setShortcut(const std::string& shortcut) {
    FormBody& form = *body_->entry.form;
    const int command = static_cast<int>(body_->entry.command);
    const std::optional<ACCEL> accel = acceleratorFor(shortcut, body_->entry.command);
    // A text that names no key clears the shortcut, so it is neither stored nor shown.
    body_->shortcut = accel ? shortcut : std::string();
    // Any earlier accelerator for this command is dropped before the new one is stored.
    form.shortcuts.erase(command);
    if (accel) form.shortcuts[command] = *accel;
    form.rebuildAccelerators();
    body_->entry.setCaption(shownText(*body_));
}

void MenuItem::click() {
    if (enabled() && onClick) onClick();
}

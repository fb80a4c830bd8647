/*
 * Builds menus on a form's menu bar or inside another menu, and reads and changes an entry's
 * caption and enabled state. Every entry, submenus included, takes the next command number from
 * the form's FormBody and is found by that number in its parent menu. Each change ends with the
 * form's menuChanged.
 */
#include "Menu.h"

#include "MenuBody.h"

std::string MenuEntry::caption() const {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    // The first call asks only for the length in cch, without the terminating null; the second
    // fills a buffer one larger and returns the copied length, e.g. "File" gives 4, then a buffer
    // of 5.
    if (!GetMenuItemInfoW(parent, command, FALSE, &info)) return {};
    std::wstring text(info.cch + 1, L'\0');
    info.dwTypeData = text.data();
    info.cch += 1;
    GetMenuItemInfoW(parent, command, FALSE, &info);
    text.resize(info.cch);
    return win32::utf8(text);
}

void MenuEntry::setCaption(const std::wstring& caption) const {
    std::wstring text = caption;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    SetMenuItemInfoW(parent, command, FALSE, &info);
    form->menuChanged();
}

bool MenuEntry::enabled() const {
    // An entry that is greyed, or only disabled, counts as not enabled.
    return (GetMenuState(parent, command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
}

void MenuEntry::setEnabled(bool enabled) const {
    EnableMenuItem(parent, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    form->menuChanged();
}

void MenuEntry::append(HMENU parentMenu, FormBody& owner, UINT flags, UINT_PTR handleOrId,
                       const std::string& text) {
    form = &owner;
    parent = parentMenu;
    // A number is taken even for a submenu, whose handle is passed to AppendMenuW in place of an
    // id.
    command = static_cast<UINT>(owner.nextId++);
    AppendMenuW(parentMenu, flags, handleOrId, win32::wide(text).c_str());
    if (flags & MF_POPUP) {
        // Give the submenu's entry a command number of its own.
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID;
        info.wID = command;
        // The new entry is the last one and is found by position, as a popup entry has no id yet.
        SetMenuItemInfoW(parentMenu, GetMenuItemCount(parentMenu) - 1, TRUE, &info);
    }
    owner.menuChanged();
}

Menu::Menu(Form& form, std::string name, const std::string& caption)
    : name_(std::move(name)), body_(std::make_unique<MenuBody>()) {
    FormBody& owner = form.body();
    owner.setMenuBar();
    body_->form = &owner;
    body_->menu = CreatePopupMenu();
    body_->entry.append(owner.menuBar, owner, MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(body_->menu), caption);
}

Menu::Menu(Menu& parent, std::string name, const std::string& caption)
    : name_(std::move(name)), body_(std::make_unique<MenuBody>()) {
    FormBody& owner = *parent.body().form;
    body_->form = &owner;
    body_->menu = CreatePopupMenu();
    body_->entry.append(parent.body().menu, owner, MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(body_->menu), caption);
}

// The menu goes with its form's window (DestroyWindow destroys the menu bar
// and every menu in it).
Menu::~Menu() = default;

std::string Menu::caption() const {
    return body_->entry.caption();
}

void Menu::setCaption(const std::string& caption) {
    body_->entry.setCaption(win32::wide(caption));
}

bool Menu::enabled() const {
    return body_->entry.enabled();
}

void Menu::setEnabled(bool enabled) {
    body_->entry.setEnabled(enabled);
}

MenuSeparator::MenuSeparator(Menu& menu, std::string name) : name_(std::move(name)) {
    // A separator takes no command number from the form and keeps no entry, so it is not found or
    // changed later.
    AppendMenuW(menu.body().menu, MF_SEPARATOR, 0, nullptr);
}

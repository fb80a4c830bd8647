#pragma once

#include <functional>
#include <memory>
#include <string>

class Form;
class Menu;
struct MenuItemBody;  // the toolkit's own menu entry; each body defines it

// An entry of a menu, or a top-level entry in the menu bar that acts on click
// ("About"). The caption may hold "&" before its access letter.
class MenuItem {
  public:
    // An entry at the end of the menu.
    MenuItem(Menu& menu, std::string name, const std::string& caption);
    // A top-level entry at the end of the form's menu bar.
    MenuItem(Form& form, std::string name, const std::string& caption);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& name() const { return name_; }
    std::string caption() const;
    void setCaption(const std::string& caption);

    // A check mark beside the caption. Only the program sets it: choosing the
    // item does not toggle it, and items are never grouped, so checking one
    // leaves the others as they are. An item whose check mark has never been
    // set is drawn as a plain command (no room kept for a mark).
    bool checked() const;
    void setChecked(bool checked);

    // Enabled unless set; a disabled item is greyed and raises no click.
    bool enabled() const;
    void setEnabled(bool enabled);

    // A key that chooses the item while its form is active, even with the menu
    // closed, written as "Ctrl+X" (modifiers "Ctrl+", "Shift+", "Alt+", then a
    // letter, a digit or "F1" to "F12"); empty for none. Shown beside the caption.
    std::string shortcut() const;
    void setShortcut(const std::string& shortcut);

    // The person chose the item (mouse, keys, access letter or shortcut).
    std::function<void()> onClick;

    // Chooses the item as the person would: raises onClick when enabled.
    void click();

    // For the body only.
    MenuItemBody& body() const { return *body_; }

  private:
    std::string name_;
    std::unique_ptr<MenuItemBody> body_;
};

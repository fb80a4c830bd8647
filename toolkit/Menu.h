#pragma once

#include <memory>
#include <string>

class Form;
struct MenuBody;  // the toolkit's own menu; each body defines it

// A menu with a caption that opens a list of entries: a top-level menu in its
// form's menu bar, or a submenu of another menu. The caption may hold "&"
// before its access letter ("&Settings"). Menus, items and separators appear
// in the order they are created, so a form declares them in the menu's order.
// Created on its form (or its parent menu) in the form's constructor, and
// lives as long as the form.
class Menu {
  public:
    // A top-level menu in the form's menu bar (which appears with the first).
    Menu(Form& form, std::string name, const std::string& caption);
    // A submenu at the end of the parent menu.
    Menu(Menu& parent, std::string name, const std::string& caption);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& name() const { return name_; }
    std::string caption() const;
    void setCaption(const std::string& caption);
    // Enabled unless set; a disabled menu cannot be opened.
    bool enabled() const;
    void setEnabled(bool enabled);

    // For the body only.
    MenuBody& body() const { return *body_; }

  private:
    std::string name_;
    std::unique_ptr<MenuBody> body_;
};

// A separator line at the end of its menu ("-" in a menu's table).
class MenuSeparator {
  public:
    MenuSeparator(Menu& menu, std::string name);
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

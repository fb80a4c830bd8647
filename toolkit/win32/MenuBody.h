#pragma once

#include <string>

#include "Win32Toolkit.h"

// A menu entry lives in a parent menu (a popup or the form's menu bar) under
// a command number; submenus carry one too, so every entry is found the same
// way.
struct MenuEntry {
    FormBody* form = nullptr;
    HMENU parent = nullptr;
    UINT command = 0;

    std::string caption() const;
    void setCaption(const std::wstring& caption) const;
    bool enabled() const;
    void setEnabled(bool enabled) const;
    void append(HMENU parentMenu, FormBody& owner, UINT flags, UINT_PTR handleOrId,
                const std::string& text);
};

struct MenuBody {
    MenuEntry entry;
    HMENU menu = nullptr;
    FormBody* form = nullptr;
};

struct MenuItemBody {
    MenuEntry entry;
    std::string caption;
    std::string shortcut;
};

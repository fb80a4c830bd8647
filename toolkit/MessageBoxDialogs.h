#pragma once

#include "UserDialogs.h"

// The user dialogs as Qt message boxes: modal, no icon, an OK button, over the
// window that is active at the time.
class MessageBoxDialogs : public UserDialogs {
  public:
    void message(const std::string& text, const std::string& title) override;
};

#pragma once

#include "UserDialogs.h"

// The user dialogs as Qt message boxes: modal, no icon, an OK button, over the
// window that is active at the time. A question has one button per choice.
class MessageBoxDialogs : public UserDialogs {
  public:
    void message(const std::string& text, const std::string& title) override;
    std::size_t choose(const std::string& text, const std::string& title,
                       const std::vector<std::string>& choices) override;
};

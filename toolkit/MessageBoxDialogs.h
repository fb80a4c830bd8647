#pragma once

#include "decompile/UserDialogs.h"

// The user dialogs as the toolkit's message boxes: modal over the window that
// is active at the time. A message has no icon, the text, the title and one OK
// button. A question has one button per choice, left to right as given; the
// last one cancels, and so do Escape and the close box.
class MessageBoxDialogs : public UserDialogs {
  public:
    void message(const std::string& text, const std::string& title) override;
    std::size_t choose(const std::string& text, const std::string& title,
                       const std::vector<std::string>& choices) override;
};

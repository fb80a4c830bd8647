#pragma once

#include <string>
#include <vector>

// Modal boxes that put a message or a question to the person at the screen.
class UserDialogs {
  public:
    virtual ~UserDialogs() = default;
    // A modal message box with the text, an OK button and the title.
    virtual void message(const std::string& text, const std::string& title) = 0;
};

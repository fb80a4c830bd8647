#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Modal boxes that put a message or a question to the person at the screen.
class UserDialogs {
  public:
    virtual ~UserDialogs() = default;
    // A modal message box with the text, an OK button and the title.
    virtual void message(const std::string& text, const std::string& title) = 0;
    // A modal question with one button per choice, the last one cancelling.
    // Returns the index of the button pressed; closing the box cancels.
    virtual std::size_t choose(const std::string& text, const std::string& title,
                               const std::vector<std::string>& choices) = 0;
};

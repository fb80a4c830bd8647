#pragma once

#include <functional>
#include <string>

#include "Control.h"

// A push button. Its caption may hold "&" before the letter that, with Alt,
// presses it ("&Decompile"); the letter is drawn underlined. Enter presses the
// focused button, else the form's default button (Form::setDefaultButton).
class CommandButton : public Control {
  public:
    CommandButton(Form& form, std::string name, const std::string& caption = {});

    std::string caption() const;
    void setCaption(const std::string& caption);

    // Pressed by the person: a mouse click, Space or Enter on the focused
    // button, its access key, or Enter or Escape for the form's default or
    // cancel button. Not raised while the button is disabled.
    std::function<void()> onClick;

    // Presses the button as the person would: raises onClick when enabled.
    void click();

    struct Body;

  private:
    Body& own() const;
};

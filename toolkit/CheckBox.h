#pragma once

#include <functional>
#include <string>

#include "Control.h"

// A check box with its caption to the right of the box.
class CheckBox : public Control {
  public:
    CheckBox(Form& form, std::string name, const std::string& caption = {});

    std::string caption() const;
    void setCaption(const std::string& caption);

    // 1 when ticked, 0 when not; 0 at creation. Any value other than 0 ticks it.
    // Setting the value raises no event.
    int value() const;
    void setValue(int value);

    // The person ticked or cleared the box (click, Space, access key).
    std::function<void()> onClick;

    // Toggles the box as the person would, then raises onClick; nothing when
    // disabled.
    void click();

    struct Body;

  private:
    Body& own() const;
};

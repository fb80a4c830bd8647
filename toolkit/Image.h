#pragma once

#include <functional>
#include <string>

#include "Control.h"

// A picture stretched to fill its frame; it takes no focus. Empty at creation.
class Image : public Control {
  public:
    Image(Form& form, std::string name);

    // Shows the program's icon, stretched to the frame (drawn from the icon's
    // image that best suits the frame's size).
    void showProgramIcon();

    // The person clicked the picture (pressed and released the left button
    // inside it).
    std::function<void()> onClick;

    // Clicks the picture as the person would.
    void click();

    struct Body;

  private:
    Body& own() const;
};

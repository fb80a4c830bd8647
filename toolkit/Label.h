#pragma once

#include <string>

#include "Control.h"

enum class TextAlignment { Left, Centre };

// A caption drawn from the top of its frame and wrapped inside it, as the
// classic label does; it takes no focus. The frames were sized for "MS Sans
// Serif": a caption that does not fit in a substitute font first breaks inside
// a word (a long path), and only when that does not fit either is drawn a
// little smaller (see CaptionFit.h), never cut. An "&" is drawn as it stands.
// A label also serves as a plain warning line: set its caption and show or
// hide it.
class Label : public Control {
  public:
    Label(Form& form, std::string name, const std::string& caption = {});

    std::string caption() const;
    void setCaption(const std::string& caption);

    // Left unless set.
    TextAlignment alignment() const;
    void setAlignment(TextAlignment alignment);

    struct Body;

  private:
    Body& own() const;
};

#pragma once

#include <string>

#include "Control.h"

enum class TextAlignment { Left, Centre };

// A caption drawn from the top of its frame and wrapped inside it, as the
// classic label does; it takes no focus. The frames were sized for "MS Sans
// Serif": a caption that does not fit in a substitute font first breaks inside
// a word, and only when that does not fit either is drawn a little smaller
// (see CaptionFit.h), never cut. A label cut in the middle (a path, see
// setElidedInMiddle) keeps the form's font instead. An "&" is drawn as it
// stands.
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

    // Draws the caption on one line in the form's font, cut in the middle
    // where it is too long for the frame (see CaptionElide.h: a path keeps its
    // start and its file name). Off unless set: the caption wraps.
    bool elidedInMiddle() const;
    void setElidedInMiddle(bool elided);
    // The caption as drawn in the frame now: the caption itself, or cut.
    std::string shownCaption() const;

    struct Body;

  private:
    Body& own() const;
};

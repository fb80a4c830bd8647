#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Control.h"
#include "PictureFit.h"

// A picture shown whole in its frame: scaled to fit with its proportions
// kept, centred, on the form's background. Takes no focus; empty at creation.
class Picture : public Control {
  public:
    Picture(Form& form, std::string name);

    // Shows an image of width x height pixels given as red, green, blue and
    // alpha bytes, top row first. An image whose bytes do not match its size,
    // or an empty one, clears the picture.
    void setImage(int width, int height, std::vector<std::uint8_t> rgba);
    void clear() { setImage(0, 0, {}); }

    // The image shown, in its own pixels; 0 x 0 when there is none.
    int imageWidth() const { return width_; }
    int imageHeight() const { return height_; }
    // Where it is drawn inside the frame, in the frame's pixels.
    PictureArea drawnRect() const;

    struct Body;

  private:
    Body& own() const;
    int width_ = 0;
    int height_ = 0;
};

#pragma once

// Where a picture goes inside a frame, in pixels.
struct PictureArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureArea&) const = default;
};

// The picture scaled to the largest size that fits the frame with its
// proportions kept, centred. Nothing for an empty picture or frame.
PictureArea fitPicture(int pictureWidth, int pictureHeight, int frameWidth, int frameHeight);

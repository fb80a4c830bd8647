/*
 * Scales a picture to the largest size that fits inside a frame with its proportions kept, and
 * centres it there.
 */
#include "PictureFit.h"

#include <algorithm>
#include <cstdint>

PictureArea fitPicture(int pictureWidth, int pictureHeight, int frameWidth, int frameHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return {};
    // Compare the proportions in whole numbers: the wider of the two sets the scale.
    const bool widthBound =
        std::int64_t(pictureWidth) * frameHeight >= std::int64_t(pictureHeight) * frameWidth;
    // Example: a 200x100 picture in a 100x100 frame gives 20000 >= 10000, so width 100 and height
    // 100*100/200 = 50, at left 0, top 25. The floor of 1 keeps a very thin picture visible.
    const int width =
        widthBound
            ? frameWidth
            : std::max<int>(1, int(std::int64_t(pictureWidth) * frameHeight / pictureHeight));
    const int height =
        widthBound ? std::max<int>(1, int(std::int64_t(pictureHeight) * frameWidth / pictureWidth))
                   : frameHeight;
    return {(frameWidth - width) / 2, (frameHeight - height) / 2, width, height};
}

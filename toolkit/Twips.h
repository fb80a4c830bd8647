#pragma once

// The windows are laid out in twips, as the classic forms were: 1/1440 inch,
// so 15 twips make one pixel at 96 dots per inch. Each body takes that pixel
// to the real screen with its toolkit's own scaling.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// A control's frame inside its form's client area, in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// A client area's size, in twips.
struct TwipsSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsSize&, const TwipsSize&) = default;
};

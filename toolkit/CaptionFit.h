#pragma once

#include <functional>

// How a label's caption is broken into lines.
enum class CaptionWrap {
    AtWords,            // only between words
    AtWordsOrAnywhere,  // between words, and inside a word too long for a line
};

struct CaptionFitting {
    double points;
    CaptionWrap wrap;
    friend bool operator==(const CaptionFitting&, const CaptionFitting&) = default;
};

// The smallest size a caption shrinks to, and the step it shrinks by.
inline constexpr double kSmallestCaptionPoints = 6.0;
inline constexpr double kCaptionStepPoints = 0.25;

// The frames were sized for "MS Sans Serif"; in a substitute font a caption
// may not fit. Tries the design size broken at words, then broken anywhere,
// then each smaller step down to the smallest; the first that fits wins. When
// none fits: the smallest size (or the design size if that is smaller) broken
// anywhere. fits(points, wrap) says whether the caption laid out so fits its
// frame; each body measures with its own toolkit.
CaptionFitting fitCaption(double designPoints,
                          const std::function<bool(double points, CaptionWrap wrap)>& fits);

/*
 * Shrinks a caption's size in quarter-point steps from the design size, trying word breaks before
 * breaks anywhere at each size, and returns the first layout that fits.
 */
#include "CaptionFit.h"

#include <algorithm>

CaptionFitting fitCaption(double designPoints,
                          const std::function<bool(double points, CaptionWrap wrap)>& fits) {
    for (double points = designPoints; points >= kSmallestCaptionPoints;
         points -= kCaptionStepPoints) {
        for (const CaptionWrap wrap : {CaptionWrap::AtWords, CaptionWrap::AtWordsOrAnywhere}) {
            if (fits(points, wrap)) return {points, wrap};
        }
    }
    // A design size below the smallest, such as 5.0, skips the loop entirely and comes back as 5.0
    // broken anywhere.
    return {std::min(designPoints, kSmallestCaptionPoints), CaptionWrap::AtWordsOrAnywhere};
}

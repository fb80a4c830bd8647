#include "CaptionFit.h"

CaptionWrap chooseCaptionWrap(const std::function<bool(CaptionWrap wrap)>& fits) {
    return fits(CaptionWrap::AtWords) ? CaptionWrap::AtWords : CaptionWrap::AtWordsOrAnywhere;
}

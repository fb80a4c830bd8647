#pragma once

#include <functional>

// How a label's caption is broken into lines.
enum class CaptionWrap {
    AtWords,            // only between words
    AtWordsOrAnywhere,  // between words, and inside a word too long for a line
};

// The frames were sized for "MS Sans Serif"; in a substitute font a caption
// may not fit when broken at words only (a long path is one word). Breaks at
// words when the caption fits so, else anywhere; the size stays the form's.
// fits(wrap) says whether the caption laid out so fits its frame; each body
// measures with its own toolkit.
CaptionWrap chooseCaptionWrap(const std::function<bool(CaptionWrap wrap)>& fits);

#include "Label.h"

#include <optional>

#include "CaptionElide.h"
#include "CaptionFit.h"
#include "Win32Toolkit.h"

// A static control: "&" drawn as it stands, wrapped at words, or inside a
// word too (as an edit control breaks a long path) when the caption needs it,
// at the size the caption fits at; or on one line cut in the middle. The window holds the caption
// as drawn; the caption itself is kept here.
struct Label::Body : ControlBody {
    std::string caption;
    TextAlignment alignment = TextAlignment::Left;
    CaptionFitting fitting{8.25, CaptionWrap::AtWords};
    bool elided = false;

    DWORD style() const {
        DWORD style = SS_NOPREFIX | (alignment == TextAlignment::Centre ? SS_CENTER : SS_LEFT);
        if (fitting.wrap == CaptionWrap::AtWordsOrAnywhere && !elided) style |= SS_EDITCONTROL;
        return style;
    }

    // Measures with the label's font at this size on its own device context.
    template <typename Measure>
    auto measured(double fontPoints, Measure measure) const {
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, win32::systemFont(fontPoints));
        auto result = measure(dc);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        return result;
    }

    bool fits(double fontPoints, CaptionWrap candidate, const RECT& frame) const {
        const std::wstring text = win32::wide(caption);
        return measured(fontPoints, [&](HDC dc) {
            // Not every DrawText reports a word wider than the line: measure
            // the words themselves for a break at words only.
            bool wordsFit = true;
            if (candidate == CaptionWrap::AtWords) {
                std::size_t start = 0;
                while (wordsFit && start < text.size()) {
                    std::size_t end = text.find_first_of(L" \t\r\n", start);
                    if (end == std::wstring::npos) end = text.size();
                    SIZE extent{};
                    GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start),
                                          &extent);
                    wordsFit = extent.cx <= frame.right;
                    start = end + 1;
                }
            }
            RECT needed{0, 0, frame.right, 0};
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                      DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
            return wordsFit && needed.bottom <= frame.bottom;
        });
    }

    std::string shown(const RECT& frame) const {
        if (!elided || frame.right <= 0) return caption;
        return measured(points, [&](HDC dc) {
            return elideMiddle(caption, [&](const std::string& candidate) {
                const std::wstring text = win32::wide(candidate);
                SIZE extent{};
                GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
                return extent.cx <= frame.right;
            });
        });
    }

    // What the window was last given, and from what: under Wine each window
    // call is a round trip to the window server, and a layout pass refits
    // every label.
    struct Applied {
        std::string caption;
        TextAlignment alignment = TextAlignment::Left;
        bool elided = false;
        double points = 0;
        RECT frame{};
        std::string text;
    };
    std::optional<Applied> applied;

    bool unchangedSince(const Applied& last, const RECT& frame) const {
        return last.caption == caption && last.alignment == alignment && last.elided == elided &&
               last.points == points && EqualRect(&last.frame, &frame);
    }

    void refit() {
        RECT frame{};
        GetClientRect(window, &frame);
        if (applied && unchangedSince(*applied, frame)) return;
        const double shownPoints = fitting.points;
        if (elided || frame.right <= 0) {  // a cut caption, or not placed yet
            fitting = {points, CaptionWrap::AtWords};
        } else {
            fitting = fitCaption(points, [&](double fontPoints, CaptionWrap candidate) {
                return fits(fontPoints, candidate, frame);
            });
        }
        const LONG_PTR before = GetWindowLongPtrW(window, GWL_STYLE);
        const LONG_PTR kept =
            before & ~static_cast<LONG_PTR>(SS_TYPEMASK | SS_EDITCONTROL | SS_NOPREFIX);
        const LONG_PTR wanted = kept | static_cast<LONG_PTR>(style());
        if (wanted != before) SetWindowLongPtrW(window, GWL_STYLE, wanted);
        const std::string text = shown(frame);
        if (!applied || text != applied->text) win32::setWindowText(window, text);
        if (!applied || fitting.points != shownPoints)
            SendMessageW(window, WM_SETFONT,
                         reinterpret_cast<WPARAM>(win32::systemFont(fitting.points)), FALSE);
        applied = Applied{caption, alignment, elided, points, frame, text};
        InvalidateRect(window, nullptr, TRUE);
    }

    void applyFont() override { refit(); }
    void placed() override { refit(); }
};

Label::Label(Form& form, std::string name, const std::string& caption)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    own().caption = caption;
    own().create(form, L"STATIC", caption, own().style());
}

Label::Body& Label::own() const {
    return static_cast<Body&>(body());
}

std::string Label::caption() const {
    return own().caption;
}

void Label::setCaption(const std::string& caption) {
    own().caption = caption;
    own().refit();
}

TextAlignment Label::alignment() const {
    return own().alignment;
}

void Label::setAlignment(TextAlignment alignment) {
    own().alignment = alignment;
    own().refit();
}

bool Label::elidedInMiddle() const {
    return own().elided;
}

void Label::setElidedInMiddle(bool elided) {
    own().elided = elided;
    own().refit();
}

std::string Label::shownCaption() const {
    return win32::windowText(own().window);
}

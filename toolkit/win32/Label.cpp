#include "Label.h"

#include "CaptionFit.h"
#include "Win32Toolkit.h"

// A static control: "&" drawn as it stands, wrapped at words, or inside a
// word too (as an edit control breaks a long path) when the caption needs it,
// at the size the caption fits at.
struct Label::Body : ControlBody {
    TextAlignment alignment = TextAlignment::Left;
    CaptionFitting fitting{8.25, CaptionWrap::AtWords};

    DWORD style() const {
        DWORD style = SS_NOPREFIX | (alignment == TextAlignment::Centre ? SS_CENTER : SS_LEFT);
        if (fitting.wrap == CaptionWrap::AtWordsOrAnywhere) style |= SS_EDITCONTROL;
        return style;
    }

    bool fits(double fontPoints, CaptionWrap wrap) const {
        RECT frame{};
        GetClientRect(window, &frame);
        if (frame.right <= 0) return true;  // not placed yet
        const std::wstring text = win32::wide(win32::windowText(window));
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, win32::systemFont(fontPoints));
        // Not every DrawText reports a word wider than the line: measure the
        // words themselves for a break at words only.
        bool wordsFit = true;
        if (wrap == CaptionWrap::AtWords) {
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
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        return wordsFit && needed.bottom <= frame.bottom;
    }

    void refit() {
        fitting = fitCaption(points, [this](double p, CaptionWrap w) { return fits(p, w); });
        const LONG_PTR kept = GetWindowLongPtrW(window, GWL_STYLE) &
                              ~static_cast<LONG_PTR>(SS_TYPEMASK | SS_EDITCONTROL | SS_NOPREFIX);
        SetWindowLongPtrW(window, GWL_STYLE, kept | static_cast<LONG_PTR>(style()));
        SendMessageW(window, WM_SETFONT,
                     reinterpret_cast<WPARAM>(win32::systemFont(fitting.points)), TRUE);
        InvalidateRect(window, nullptr, TRUE);
    }

    void applyFont() override { refit(); }
    void placed() override { refit(); }
};

Label::Label(Form& form, std::string name, const std::string& caption)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    own().create(form, L"STATIC", caption, own().style());
}

Label::Body& Label::own() const {
    return static_cast<Body&>(body());
}

std::string Label::caption() const {
    return win32::windowText(own().window);
}

void Label::setCaption(const std::string& caption) {
    win32::setWindowText(own().window, caption);
    own().refit();
}

TextAlignment Label::alignment() const {
    return own().alignment;
}

void Label::setAlignment(TextAlignment alignment) {
    own().alignment = alignment;
    own().refit();
}

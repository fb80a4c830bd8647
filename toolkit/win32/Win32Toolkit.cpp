/*
 * Implements the Win32 helpers the bodies share: UTF-8 and UTF-16 conversion, twips at the system
 * DPI, cached fonts and icons, window text, and per-message dialog handling for forms.
 * ControlBody::create registers a child in its form's controls map and tab order, and the
 * destructor removes it from both. The DPI, fonts and icons are computed once and kept in function
 * statics for the life of the program.
 */
#include "Win32Toolkit.h"

#include <climits>
#include <cmath>

namespace win32 {

namespace {

// The classic forms' size, which the system's own message font stands for.
constexpr double kClassicPoints = 8.25;
constexpr int kTwipsPerInch = 1440;
constexpr int kPointsPerInch = 72;

}  // namespace

std::wstring wide(std::string_view text) {
    // Empty text, or text longer than the int the API takes, gives an empty result.
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int length = static_cast<int>(text.size());
    // Invalid bytes become U+FFFD rather than losing the whole text.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, result.data(), size);
    return result;
}

std::string utf8(std::wstring_view text) {
    // Same two-pass scheme as wide, in the other direction.
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), size, nullptr, nullptr);
    return result;
}

HINSTANCE instance() {
    return GetModuleHandleW(nullptr);
}

int systemDpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        // The DPI is read once; a failed query falls back to the default 96.
        return value > 0 ? value : USER_DEFAULT_SCREEN_DPI;
    }();
    return dpi;
}

int pixelsFromTwips(int twips) {
    // MulDiv rounds the result: 1440 twips at 96 DPI give 96 pixels, and 15 twips give 1.
    return MulDiv(twips, systemDpi(), kTwipsPerInch);
}

int twipsFromPixels(int pixels) {
    return MulDiv(pixels, kTwipsPerInch, systemDpi());
}

HFONT systemFont(double points) {
    static std::map<int, HFONT> fonts;
    static const LOGFONTW messageFont = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        // If the metrics query fails, the stock GUI font stands in.
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
            LOGFONTW fallback{};
            GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof fallback, &fallback);
            return fallback;
        }
        return metrics.lfMessageFont;
    }();
    LOGFONTW font = messageFont;
    if (std::abs(points - kClassicPoints) > 0.01) {
        // A negative height selects by character height: 12 points at 96 DPI give lround(16),
        // stored as -16.
        font.lfHeight = -static_cast<LONG>(std::lround(points * systemDpi() / kPointsPerInch));
    }
    // Fonts are cached by height alone, since every other field comes from the same base font.
    const auto known = fonts.find(font.lfHeight);
    if (known != fonts.end()) return known->second;
    HFONT created = CreateFontIndirectW(&font);
    fonts[font.lfHeight] = created;
    return created;
}

// Icons are cached per size, and a failed load is cached as null too.
HICON programIcon(int size) {
    static std::map<int, HICON> icons;
    const auto known = icons.find(size);
    if (known != icons.end()) return known->second;
    HICON icon = static_cast<HICON>(
        LoadImageW(instance(), L"IDI_ICON1", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    icons[size] = icon;
    return icon;
}

std::string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    // The buffer has one extra slot for the terminator, and the string is then trimmed to the
    // count actually copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return utf8(text);
}

void setWindowText(HWND window, const std::string& text) {
    SetWindowTextW(window, wide(text).c_str());
}

FormBody* formOf(HWND window) {
    if (window == nullptr) return nullptr;
    // GA_ROOT climbs to the top-level window, so a control maps to the form that holds it.
    return FormBody::of(GetAncestor(window, GA_ROOT));
}

bool dialogMessage(MSG& message) {
    FormBody* form = formOf(message.hwnd);
    if (form == nullptr) return false;
    // The form's tip window is created on the first mouse move after its first picture is drawn.
    if (message.message == WM_MOUSEMOVE && form->toolTips == nullptr && form->firstPictureDrawn())
        form->createToolTips(message);
    if (form->accelerators != nullptr &&
        TranslateAcceleratorW(form->window, form->accelerators, &message)) {
        return true;
    }
    // Enter on a list or tree: the control's own action, not the default button.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        HWND focus = GetFocus();
        // The search stops at the first control that has focus or holds it. If that control's
        // enter() declines, the key falls through to IsDialogMessageW.
        for (const auto& [id, control] : form->controls) {
            if (control->window == focus || IsChild(control->window, focus)) {
                if (control->enter()) return true;
                break;
            }
        }
    }
    // IsDialogMessageW handles Tab, Alt+letter, Enter and Escape for the form.
    return IsDialogMessageW(form->window, &message) != FALSE;
}

}  // namespace win32

ControlBody::~ControlBody() {
    // Only a control created on a form is removed from it, so the form never keeps a pointer to a
    // destroyed body.
    if (form != nullptr) {
        FormBody& formBody = form->body();
        formBody.controls.erase(id);
        std::erase(formBody.tabOrder, this);
    }
    if (window != nullptr) DestroyWindow(window);
}

void ControlBody::applyFont() {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(win32::systemFont(points)), TRUE);
}

void ControlBody::create(Form& owner, const wchar_t* windowClass, const std::string& text,
                         DWORD style, DWORD exStyle) {
    form = &owner;
    FormBody& formBody = owner.body();
    // Ids count up from the form's nextId and become the child's id, so WM_COMMAND can be routed
    // back through controls.
    id = formBody.nextId++;
    window = CreateWindowExW(exStyle, windowClass, win32::wide(text).c_str(),
                             WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, formBody.window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), win32::instance(),
                             nullptr);
    formBody.controls[id] = this;
    formBody.tabOrder.push_back(this);
    // The font follows points, which keeps its default of 8.25 unless it is changed first.
    applyFont();
}

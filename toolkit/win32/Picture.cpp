/*
 * Shows an RGBA image in a static control, scaled by fitPicture into the client area. setImage
 * turns the pixels into a 32-bit top-down DIB section held by Body, blending alpha over the
 * button-face colour once. The subclassed paint handler stretches that bitmap into the fitted area
 * and fills the remainder. Body owns the bitmap and frees it when the image is replaced or the
 * control is destroyed.
 */
#include "Picture.h"

#include "ControlSubclass.h"
#include "Win32Toolkit.h"

// A static whose WM_PAINT stretches a DIB section of the image into the
// fitted area and fills the rest with the form's background.
struct Picture::Body : ControlBody {
    ~Body() override { release(); }

    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;

    // After release the bitmap is null, so painting fills the background and skips the stretch.
    void release() {
        if (bitmap) DeleteObject(bitmap);
        bitmap = nullptr;
        width = height = 0;
    }

    // The client rectangle starts at 0,0, so right and bottom are the width and height available
    // for fitting.
    PictureArea drawn() const {
        RECT frame{};
        GetClientRect(window, &frame);
        return fitPicture(width, height, frame.right, frame.bottom);
    }
};

namespace {

// GDI's 32-bit DIB is blue, green, red and a byte it ignores: the alpha is
// blended over the background colour here, once.
void copyPixels(const std::vector<std::uint8_t>& rgba, std::uint8_t* bgr, COLORREF background) {
    // The background is taken in blue, green, red order to line up with the DIB's byte order.
    const int under[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const int alpha = rgba[i + 3];
        const int colour[3] = {rgba[i + 2], rgba[i + 1], rgba[i]};
        // Worked example: alpha 128 and channel 255 over a background of 0 give 255*128/255 = 128.
        for (int c = 0; c < 3; ++c)
            bgr[i + c] =
                static_cast<std::uint8_t>((colour[c] * alpha + under[c] * (255 - alpha)) / 255);
        bgr[i + 3] = 0;
    }
}

LRESULT pictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
    auto* body = reinterpret_cast<Picture::Body*>(data);
    // Reporting the background as erased stops a separate erase pass from flashing before the
    // paint.
    if (message == WM_ERASEBKGND) return 1;  // WM_PAINT fills every pixel
    if (message != WM_PAINT) return win32::passOnToClass(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT frame{};
    GetClientRect(window, &frame);
    const PictureArea area = body->drawn();
    // The background around the picture, drawn without flicker under it.
    const int saved = SaveDC(dc);
    // The fitted area is clipped out so the fill never paints under the picture. RestoreDC removes
    // the clip again before the blit.
    ExcludeClipRect(dc, area.left, area.top, area.left + area.width, area.top + area.height);
    FillRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(dc, saved);
    if (body->bitmap && area.width > 0) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, body->bitmap);
        // HALFTONE scaling needs the brush origin reset, which the next call does.
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, area.left, area.top, area.width, area.height, source, 0, 0, body->width,
                   body->height, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
    }
    EndPaint(window, &paint);
    return 0;
}

}  // namespace

Picture::Picture(Form& form, std::string name)
    : Control(form, std::move(name), std::make_unique<Body>()) {
    own().create(form, L"STATIC", {}, 0);
    win32::subclassControl(own().window, pictureProc, &own());
}

Picture::Body& Picture::own() const {
    return static_cast<Body&>(body());
}

void Picture::setImage(int width, int height, std::vector<std::uint8_t> rgba) {
    // The old image is dropped first, so a rejected image leaves the control empty.
    own().release();
    width_ = height_ = 0;
    // Exactly four bytes per pixel are required: a 2x3 image needs 24. The size_t products avoid
    // int overflow.
    const bool whole =
        width > 0 && height > 0 && rgba.size() == std::size_t(width) * std::size_t(height) * 4;
    if (whole) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top row first, as the image is
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        own().bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (own().bitmap && bits) {
            copyPixels(rgba, static_cast<std::uint8_t*>(bits), GetSysColor(COLOR_BTNFACE));
            GdiFlush();
            own().width = width_ = width;
            own().height = height_ = height;
        } else {
            own().release();
        }
    }
    // The repaint is requested whether or not the image was accepted, and without an erase.
    InvalidateRect(own().window, nullptr, FALSE);
}

PictureArea Picture::drawnRect() const {
    return own().drawn();
}

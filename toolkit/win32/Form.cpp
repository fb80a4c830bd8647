/*
 * The toolkit's top-level window. It registers one window class, ties each window to its FormBody
 * through GWLP_USERDATA, and routes menu commands, control commands and notifications, the default
 * and cancel buttons, sizing, painting and dropped files through FormBody::handle to the Form and
 * its controls. Sizes are kept in twips in FormBody::client. applyClientSize turns them into a
 * frame size for the current style and menu bar, and waits until the form is visible or has been
 * shown once. On its first showing, show places the form at a saved placement whose title bar can
 * be reached on some screen, or else centres it in the work area. placement reports the restored
 * position and client size back in twips.
 */
#include "Form.h"

#include "CommandButton.h"
#include "Control.h"
#include "FormRegistry.h"
#include "ScreenPlacement.h"
#include "Win32Toolkit.h"

namespace {

// FormBody::of checks this class name to tell form windows from any other window.
constexpr wchar_t kFormClass[] = L"CorvaneForm";

LRESULT CALLBACK formWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is the first message that carries the create parameter, the FormBody, so the
    // pointer is stored then. Messages that arrive before it have no body.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    FormBody* body = FormBody::of(window);
    // body->window is assigned only after CreateWindowExW returns, so messages sent during
    // creation fall through to DefWindowProcW.
    if (body != nullptr && body->window == window) return body->handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerFormClass() {
    // The static initialiser registers the class once per process. Its result is not used further.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = formWindowProc;
        windowClass.hInstance = win32::instance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A system colour index plus one is the Win32 way to give a class a system-colour
        // background.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kFormClass;
        windowClass.hIcon = win32::programIcon(GetSystemMetrics(SM_CXICON));
        windowClass.hIconSm = win32::programIcon(GetSystemMetrics(SM_CXSMICON));
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

DWORD styleFor(FormBorder border, bool minimiseButton) {
    // A sizable form takes the full overlapped style with minimise, maximise and a sizing frame.
    // WS_CLIPCHILDREN keeps the form's painting from drawing over its controls.
    if (border == FormBorder::Sizable) return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // The fixed borders get a caption and system menu only. Just FixedSingle can add the minimise
    // box.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (border == FormBorder::FixedSingle && minimiseButton) style |= WS_MINIMIZEBOX;
    return style;
}

DWORD exStyleFor(FormBorder border) {
    // Dialogs: the dialog frame, and no task bar entry (they are owned by the
    // program's hidden window).
    return WS_EX_CONTROLPARENT | (border == FormBorder::FixedDialog ? WS_EX_DLGMODALFRAME : 0);
}

TwipsRect twipsRect(const RECT& pixels) {
    // left and top are converted as positions, and width and height from the differences of the
    // edges.
    return {win32::twipsFromPixels(pixels.left), win32::twipsFromPixels(pixels.top),
            win32::twipsFromPixels(pixels.right - pixels.left),
            win32::twipsFromPixels(pixels.bottom - pixels.top)};
}

BOOL CALLBACK addWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM screens) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read is skipped. TRUE keeps the enumeration going.
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<TwipsRect>*>(screens)->push_back(twipsRect(info.rcWork));
    return TRUE;
}

// The screens' work areas, in twips on the desktop.
std::vector<TwipsRect> screenWorkAreas() {
    std::vector<TwipsRect> screens;
    EnumDisplayMonitors(nullptr, nullptr, addWorkArea, reinterpret_cast<LPARAM>(&screens));
    return screens;
}

// A window placement's normal position is in work-area coordinates of the
// primary screen: its offset from the desktop's (a task bar on the left or at
// the top moves them apart).
POINT workAreaOffset() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {work.left, work.top};
}

}  // namespace

FormBody* FormBody::of(HWND window) {
    if (window == nullptr) return nullptr;
    wchar_t className[32] = {};
    // Longer class names are cut to 31 characters and so can never match.
    GetClassNameW(window, className, 32);
    if (std::wstring_view(className) != kFormClass) return nullptr;
    return reinterpret_cast<FormBody*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

FormBody::~FormBody() {
    if (accelerators != nullptr) DestroyAcceleratorTable(accelerators);
    if (window != nullptr) {
        // The user data is cleared first, so messages sent while the window is destroyed find no
        // body and go to DefWindowProcW.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

void FormBody::applyStyle() {
    // The style is replaced as a whole, so the current WS_VISIBLE bit is carried over explicitly,
    // or the form would drop it.
    SetWindowLongPtrW(window, GWL_STYLE,
                      static_cast<LONG_PTR>(styleFor(border, minimiseButton) |
                                            (IsWindowVisible(window) ? WS_VISIBLE : 0)));
    SetWindowLongPtrW(window, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyleFor(border)));
    // For a top-level window, GWLP_HWNDPARENT sets the owner: dialogs are owned by the hidden
    // window, and other borders have none.
    SetWindowLongPtrW(window, GWLP_HWNDPARENT,
                      reinterpret_cast<LONG_PTR>(
                          border == FormBorder::FixedDialog ? win32::hiddenWindow() : nullptr));
    // The new frame is drawn by the resize that keeps the client area.
    applyClientSize();
}

SIZE FormBody::frameSizeFor(TwipsSize clientTwips) const {
    RECT frame{0, 0, win32::pixelsFromTwips(clientTwips.width),
               win32::pixelsFromTwips(clientTwips.height)};
    // The frame follows the window's current styles and whether it has a menu bar, so it must run
    // after applyStyle has set them.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                       menuBar != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void FormBody::clientResized(int widthPixels, int heightPixels) {
    // A pixel size equal to the set or minimum size keeps that exact twips value, so rounding
    // never drifts it. For example, a width set to 4815 twips comes back as 4815 rather than the
    // twips of its rounded pixel width.
    const auto twips = [](int pixels, int set, int minimum) {
        if (pixels == win32::pixelsFromTwips(set)) return set;
        if (pixels == win32::pixelsFromTwips(minimum)) return minimum;
        return win32::twipsFromPixels(pixels);
    };
    const TwipsSize now{twips(widthPixels, client.width, minimumClient.width),
                        twips(heightPixels, client.height, minimumClient.height)};
    // form->resized runs only when the size really changed.
    if (now == client) return;
    client = now;
    form->resized();
}

void FormBody::applyClientSize() {
    // A hidden form is sized when first shown: each resize of a top-level
    // window is a round trip to the display.
    if (!IsWindowVisible(window) && !shownBefore) return;
    // A maximised or minimised window keeps its size. client stays stored for later.
    if (IsZoomed(window) || IsIconic(window)) return;
    // The sizes passed through on the way are not the person's: the form
    // hears of the size it was given, once.
    const TwipsSize wanted = client;
    // applyingSize makes WM_SIZE skip clientResized for the intermediate sizes.
    applyingSize = true;
    sizeToClient();
    applyingSize = false;
    // The requested size is put back as it was, and form->resized runs exactly once.
    client = wanted;
    form->resized();
}

void FormBody::sizeToClient() {
    const int height = win32::pixelsFromTwips(client.height);
    const SIZE frame = frameSizeFor(client);
    // SWP_FRAMECHANGED makes a style just set by applyStyle take effect in this resize.
    SetWindowPos(window, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // A menu bar that wraps onto two lines takes more than AdjustWindowRectEx
    // allows for: make up the difference.
    RECT got{};
    GetClientRect(window, &got);
    // Example: wanting 300 pixels and getting 281, the outer height grows by 19.
    const int missing = height - (got.bottom - got.top);
    if (missing != 0) {
        RECT outer{};
        GetWindowRect(window, &outer);
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left,
                     outer.bottom - outer.top + missing,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void FormBody::rebuildAccelerators() {
    if (accelerators != nullptr) DestroyAcceleratorTable(accelerators);
    accelerators = nullptr;
    std::vector<ACCEL> table;
    // Accelerator tables cannot be edited, so the table is rebuilt from every shortcut. With no
    // shortcuts, accelerators stays null.
    for (const auto& [command, accel] : shortcuts) table.push_back(accel);
    if (!table.empty())
        accelerators = CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

void FormBody::createToolTips(const MSG& firstMove) {
    // Created once, on the first mouse move. Controls that show their own tooltip are left out.
    if (toolTips != nullptr) return;
    toolTips =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, win32::instance(), nullptr);
    for (const auto& [id, control] : controls) {
        if (!control->toolTip.empty() && !control->showsOwnToolTip()) win32::addToolTip(*control);
    }
    // The move that made it starts the tip's wait, as the next ones will.
    SendMessageW(toolTips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&firstMove));
}

void FormBody::setMenuBar() {
    // The bar is created only once. Later calls leave the existing menu alone.
    if (menuBar != nullptr) return;
    menuBar = CreateMenu();
    SetMenu(window, menuBar);
    menuChanged();
}

void FormBody::menuChanged() {
    // Each change to a shown menu bar redraws the frame, which costs a round
    // trip to the display: a form still being built gets its size once, when
    // first shown.
    if (!IsWindowVisible(window)) return;
    DrawMenuBar(window);
    applyClientSize();
}

LRESULT FormBody::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int command = LOWORD(wParam);
            const WORD code = HIWORD(wParam);
            // A zero lParam means the command did not come from a control window.
            if (lParam == 0) {
                // A menu item or an accelerator.
                const auto item = menuCommands.find(command);
                if (item != menuCommands.end()) {
                    // The function is copied before it runs, so the command can change
                    // menuCommands without pulling the running function away.
                    const std::function<void()> run = item->second;
                    run();
                    return 0;
                }
            }
            // IDOK clicks the default button and IDCANCEL the cancel button. When none is set, the
            // command is swallowed.
            if (command == IDOK) {
                if (CommandButton* button = form->defaultButton()) button->click();
                return 0;
            }
            if (command == IDCANCEL) {
                if (CommandButton* button = form->cancelButton()) button->click();
                return 0;
            }
            const auto control = controls.find(command);
            // Any other command goes to the control with that id, together with its notification
            // code.
            if (control != controls.end()) control->second->command(code);
            return 0;
        }
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            // idFrom is the id of the control that sent the notification.
            const auto control = controls.find(static_cast<int>(header->idFrom));
            if (control != controls.end()) return control->second->notify(header);
            return 0;
        }
        case DM_GETDEFID:
            // As in a dialog: the focused push button is the default while it
            // has the focus.
            if (HWND focus = GetFocus(); focus != nullptr && GetParent(focus) == window &&
                                         (SendMessageW(focus, WM_GETDLGCODE, 0, 0) &
                                          (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
                return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
            }
            // When no push button has the focus, the form's own default button answers. 0 means
            // there is no default.
            if (CommandButton* button = form->defaultButton()) {
                return MAKELRESULT(button->body().id, DC_HASDEFID);
            }
            return 0;
        case WM_PAINT: {
            // Default painting validates the window first, and then the first paint can schedule
            // the waiting work.
            const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
            paintedOnce();
            return result;
        }
        case WM_TIMER:
            // Other timers go on to default handling.
            if (runAfterFirstPaint(wParam)) return 0;
            break;
        case WM_CLOSE:
            // The form's close decides what happens, instead of DefWindowProcW destroying the
            // window.
            form->close();
            return 0;
        case WM_GETMINMAXINFO: {
            // Only a sizable form sets a minimum tracking size, taken from minimumClient turned
            // into a frame size.
            if (border != FormBorder::Sizable) break;
            const SIZE smallest = frameSizeFor(minimumClient);
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = {smallest.cx, smallest.cy};
            return 0;
        }
        case WM_SIZE:
            // Minimised sizes would overwrite client with near-zero values, and sizes made by
            // applyClientSize are skipped too.
            if (wParam != SIZE_MINIMIZED && !applyingSize)
                clientResized(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_DROPFILES: {
            auto* drop = reinterpret_cast<HDROP>(wParam);
            std::vector<std::string> paths;
            // Index 0xFFFFFFFF asks for the count. A length query leaves out the terminator, hence
            // the +1. The second call returns the characters copied, and the resize trims the
            // trailing null.
            const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
                path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
                paths.push_back(win32::utf8(path));
            }
            // The drop handle is released before the callback runs.
            DragFinish(drop);
            form->dropFiles(paths);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

Form::Form() : body_(std::make_unique<FormBody>()) {
    registerFormClass();
    body_->form = this;
    // The body pointer passed as the create parameter is picked up at WM_NCCREATE. applyStyle then
    // sets the full style, the owner and the size.
    body_->window =
        CreateWindowExW(exStyleFor(body_->border), kFormClass, L"", styleFor(body_->border, false),
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                        nullptr, win32::instance(), body_.get());
    // A dialog frame draws no icon in its title bar unless it has one of its own.
    SendMessageW(body_->window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(win32::programIcon(GetSystemMetrics(SM_CXSMICON))));
    SendMessageW(body_->window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(win32::programIcon(GetSystemMetrics(SM_CXICON))));
    body_->applyStyle();
}

Form::~Form() = default;

std::string Form::caption() const {
    return win32::windowText(body_->window);
}

void Form::setCaption(const std::string& caption) {
    win32::setWindowText(body_->window, caption);
}

void Form::setBorder(FormBorder border) {
    body_->border = border;
    body_->applyStyle();
}

FormBorder Form::border() const {
    return body_->border;
}

void Form::setMinimiseButton(bool shown) {
    body_->minimiseButton = shown;
    body_->applyStyle();
}

bool Form::minimiseButton() const {
    return body_->minimiseButton;
}

void Form::setClientSize(int widthTwips, int heightTwips) {
    // The size is only stored while the form is hidden and has never been shown. It applies at the
    // first show.
    body_->client = {widthTwips, heightTwips};
    body_->applyClientSize();
}

TwipsSize Form::clientSize() const {
    return body_->client;
}

void Form::setMinimumClientSize(int widthTwips, int heightTwips) {
    // Read at WM_GETMINMAXINFO and at the first show. It does not resize the form now.
    body_->minimumClient = {widthTwips, heightTwips};
}

FormPlacement Form::placement() const {
    const FormBody& body = *body_;
    // Before the first show, the stored placement is returned, or else the client size at 0,0, not
    // maximised.
    if (!body.shownBefore) return body.placement.value_or(FormPlacement{0, 0, body.client, false});
    WINDOWPLACEMENT where{};
    where.length = sizeof where;
    GetWindowPlacement(body.window, &where);
    // rcNormalPosition is in work-area coordinates, so adding the offset gives desktop
    // coordinates.
    const POINT offset = workAreaOffset();
    const bool maximised = IsZoomed(body.window) != FALSE ||
                           (IsIconic(body.window) && (where.flags & WPF_RESTORETOMAXIMIZED));
    TwipsSize client = body.client;
    if (maximised || IsIconic(body.window)) {
        // The client area it goes back to: the normal frame less what the
        // frame and the menu bar take at the size now.
        const SIZE around = body.frameSizeFor({0, 0});
        client = {win32::twipsFromPixels(where.rcNormalPosition.right -
                                         where.rcNormalPosition.left - around.cx),
                  win32::twipsFromPixels(where.rcNormalPosition.bottom -
                                         where.rcNormalPosition.top - around.cy)};
    }
    return {win32::twipsFromPixels(where.rcNormalPosition.left + offset.x),
            win32::twipsFromPixels(where.rcNormalPosition.top + offset.y), client, maximised};
}

void Form::setPlacement(const FormPlacement& placement) {
    // Read only at the first show. Later calls do not move a form already shown.
    body_->placement = placement;
}

bool Form::maximised() const {
    return IsZoomed(body_->window) != FALSE;
}

void Form::setMaximised(bool maximised) {
    // Only a visible sizable form can be maximised or restored. Otherwise the call does nothing.
    if (body_->border != FormBorder::Sizable || !IsWindowVisible(body_->window)) return;
    ShowWindow(body_->window, maximised ? SW_MAXIMIZE : SW_RESTORE);
}

void Form::setAcceptsDroppedFiles(bool accepts) {
    acceptsDroppedFiles_ = accepts;
    // Without DragAcceptFiles, the window gets no WM_DROPFILES.
    DragAcceptFiles(body_->window, accepts);
}

void Form::setDefaultButton(CommandButton* button) {
    if (defaultButton_ != nullptr) {
        // The old default is demoted and the new one promoted. TRUE redraws each button.
        SendMessageW(defaultButton_->body().window, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    defaultButton_ = button;
    if (button != nullptr) {
        SendMessageW(button->body().window, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

void Form::setCancelButton(CommandButton* button) {
    cancelButton_ = button;
}

void Form::setTabOrder(std::initializer_list<Control*> controls) {
    // Tab follows the windows' order: the listed controls first, in order,
    // then the rest as created.
    std::vector<ControlBody*> order;
    for (Control* control : controls) order.push_back(&control->body());
    for (ControlBody* control : body_->tabOrder) {
        if (std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
    }
    // Moving a window in the order is a round trip to the window server under
    // Wine: a form whose controls were made in tab order moves none.
    if (order == body_->tabOrder) return;
    body_->tabOrder = order;
    // Each control goes just after the previous one, starting from the top of the z-order, which
    // is the order Tab follows.
    HWND previous = HWND_TOP;
    for (ControlBody* control : order) {
        SetWindowPos(control->window, previous, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control->window;
    }
}

void Form::show() {
    HWND window = body_->window;
    if (!body_->shownBefore) {
        body_->shownBefore = true;
        const std::optional<FormPlacement> placement = body_->placement;
        const bool sizable = body_->border == FormBorder::Sizable;
        // A saved client size is raised to at least the minimum, and only for sizable forms.
        if (placement && sizable)
            body_->client = {std::max(placement->client.width, body_->minimumClient.width),
                             std::max(placement->client.height, body_->minimumClient.height)};
        // shownBefore is already true, so applyClientSize sizes the form here even though it is
        // still hidden.
        body_->applyClientSize();
        RECT frame{};
        GetWindowRect(window, &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        // The saved position counts only if titleBarReachable accepts it against the current
        // screens, using the frame size just set.
        const bool placed = placement && titleBarReachable({placement->left, placement->top,
                                                            win32::twipsFromPixels(width),
                                                            win32::twipsFromPixels(height)},
                                                           screenWorkAreas());
        if (placed) {
            SetWindowPos(window, nullptr, win32::pixelsFromTwips(placement->left),
                         win32::pixelsFromTwips(placement->top), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            // The form is centred in the primary work area. Example: a work area from 0 to 1920
            // and an 800-pixel frame give a left of 560.
            SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                         work.top + (work.bottom - work.top - height) / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        ShowWindow(window,
                   placement && placement->maximised && sizable ? SW_SHOWMAXIMIZED : SW_SHOW);
        // The first control in the tab order takes the focus, as in a dialog.
        HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
        if (first != nullptr) SetFocus(first);
    } else if (!IsWindowVisible(window)) {
        ShowWindow(window, SW_SHOW);
    } else if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    // Every call ends by bringing the form to the foreground and to the top.
    SetForegroundWindow(window);
    BringWindowToTop(window);
}

void Form::hide() {
    ShowWindow(body_->window, SW_HIDE);
}

bool Form::visible() const {
    return IsWindowVisible(body_->window) != FALSE;
}

void Form::unload() {
    // A form with no registry does nothing here.
    if (registry_ != nullptr) registry_->unload(*this);
}

void Form::close() {
    // WM_CLOSE arrives here, so closing a form is just unloading it.
    unload();
}

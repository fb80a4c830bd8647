/*
 * Wraps a Qt main window as a form whose sizes and positions are kept in twips. FormBody holds the
 * window, its central client area and the border, client sizes and saved placement that the
 * setters record before reapplying window flags or sizes. show() uses that saved placement only on
 * the first showing, and only if the title bar can still be reached on a screen; otherwise it
 * centres the window on the primary screen. FormWindow passes close, Enter, Escape and file drops
 * back to the Form, and ClientArea reports resizes. Closing unloads the form through its registry.
 */
#include "Form.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "ClassicFont.h"
#include "CommandButton.h"
#include "FormRegistry.h"
#include "ProgramIcon.h"  // resources/
#include "QtBodies.h"
#include "ScreenPlacement.h"

namespace {

// Only a sizable border gets the maximise and minimise buttons. Every other border is fixed, and a
// FixedDialog becomes a tool window.
Qt::WindowFlags borderFlags(FormBorder border, bool minimiseButton) {
    if (border == FormBorder::Sizable)
        return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
    // A tool window is the one kind that stays out of the task bar on every
    // platform without being owned by (and so kept above) the main window.
    Qt::WindowFlags flags = (border == FormBorder::FixedDialog ? Qt::Tool : Qt::Window) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // The minimise request is honoured only for FixedSingle, so it is ignored for a fixed dialog.
    if (minimiseButton && border == FormBorder::FixedSingle) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

void applyBorder(FormBody& body) {
    // Called from the constructor and from each border or minimise setter, so the flags always
    // follow what the body records.
    body.window->setWindowFlags(borderFlags(body.border, body.minimiseButton));
}

int twipsFromPixels(int pixels) {
    // For example, a 100-pixel width becomes 100 * kTwipsPerPixel twips. show() divides by the
    // same constant and rounds to go back.
    return pixels * kTwipsPerPixel;
}

TwipsRect twipsRect(const QRect& pixels) {
    return {twipsFromPixels(pixels.x()), twipsFromPixels(pixels.y()),
            twipsFromPixels(pixels.width()), twipsFromPixels(pixels.height())};
}

// Gives the window the size around the client area last set. A sizable
// client area is held at that size while the window takes it, then let go
// down to its minimum.
void applyClientSize(FormBody& body) {
    QWidget& client = *body.client;
    QLayout& layout = *body.window->layout();
    // Pinning the client to the set size makes the layout size the window around it, client plus
    // menu bar.
    client.setFixedSize(pixelSize(body.clientTwips));
    if (body.border != FormBorder::Sizable) {
        // A fixed border locks the window to the layout's size, so the person cannot resize it.
        layout.setSizeConstraint(QLayout::SetFixedSize);
        return;
    }
    layout.setSizeConstraint(QLayout::SetDefaultConstraint);
    // The layout is activated first so that the window's minimum size reflects the pinned client
    // before the window is resized to exactly that size.
    layout.activate();
    body.window->resize(body.window->minimumSize());
    // Only after the window has taken its size is the client released: it may then shrink to
    // minimumClient and grow without bound.
    client.setMinimumSize(pixelSize(body.minimumClient));
    client.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Activating again makes the window's minimum follow minimumClient rather than the size it was
    // just pinned to.
    layout.activate();
}

bool reachable(const FormPlacement& placement, const QSize& frame) {
    // Each screen's available area and the placed frame are both put in twips for
    // titleBarReachable. The frame's position comes from the placement, and its size from the
    // window's current pixels.
    std::vector<TwipsRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(twipsRect(screen->availableGeometry()));
    return titleBarReachable({placement.left, placement.top, twipsFromPixels(frame.width()),
                              twipsFromPixels(frame.height())},
                             screens);
}

bool pressIfUsable(CommandButton* button) {
    // A missing, hidden or disabled button is not pressed. The false result lets the key go on to
    // Qt's default handling.
    if (!button || !button->visible() || !button->enabled()) return false;
    button->click();
    return true;
}

}  // namespace

FormBody::FormBody(Form& form)
    : window(new FormWindow(form)), client(new ClientArea(form, window)) {
    // The font set on the window is inherited by the client area and the controls within it.
    window->setCentralWidget(client);
    window->setFont(classicFont());
    window->setWindowIcon(ProgramIcon());
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The close is always accepted here. What follows is left to Form::close, which unloads the
    // form through its registry if it has one.
    event->accept();
    form_.close();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Enter first presses a focused, enabled push button, then the form's default button. Escape
    // presses the cancel button. Any key left unhandled goes to QMainWindow.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        if (pressIfUsable(form_.defaultButton())) return;
    } else if (event->key() == Qt::Key_Escape) {
        if (pressIfUsable(form_.cancelButton())) return;
    }
    QMainWindow::keyPressEvent(event);
}

void FormWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Drags are accepted only when the form takes dropped files and the drag carries URLs;
    // anything else is left ignored.
    if (form_.acceptsDroppedFiles() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void FormWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Something that is no file (a web address) is named as it stands,
        // for the form to refuse.
        paths.push_back(fromQt(url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                                 : url.toString()));
    }
    // paths is copied into the deferred call because the local vector ends when dropEvent returns.
    // The timer is tied to this window, so the call is dropped if the window is gone first.
    event->acceptProposedAction();
    // The file manager waits until the drop returns: the form's answer, which
    // may ask the person something, comes after.
    QTimer::singleShot(0, this, [this, paths] { form_.dropFiles(paths); });
}

void ClientArea::resizeEvent(QResizeEvent* event) {
    // The base handler runs first so the client's new size is in place when the form is told.
    QWidget::resizeEvent(event);
    form_.resized();
}

Form::Form() : body_(std::make_unique<FormBody>(*this)) {
    // The body must exist before the flags are applied. This gives a new form the flags of the
    // body's default border.
    applyBorder(*body_);
}

Form::~Form() = default;

std::string Form::caption() const {
    return fromQt(body_->window->windowTitle());
}

void Form::setCaption(const std::string& caption) {
    body_->window->setWindowTitle(toQt(caption));
}

void Form::setBorder(FormBorder border) {
    body_->border = border;
    applyBorder(*body_);
}

FormBorder Form::border() const {
    return body_->border;
}

void Form::setMinimiseButton(bool shown) {
    body_->minimiseButton = shown;
    applyBorder(*body_);
}

bool Form::minimiseButton() const {
    return body_->minimiseButton;
}

void Form::setClientSize(int widthTwips, int heightTwips) {
    body_->clientTwips = {widthTwips, heightTwips};
    applyClientSize(*body_);
}

TwipsSize Form::clientSize() const {
    // Stored twips are returned when the pixel size still matches them. Converting back would not
    // always give the same twips, because pixelSize rounds. Only a size the person dragged to is
    // converted from pixels.
    if (!body_->shownBefore) return body_->clientTwips;
    const QSize size = body_->client->size();
    if (size == pixelSize(body_->clientTwips)) return body_->clientTwips;
    if (size == pixelSize(body_->minimumClient)) return body_->minimumClient;
    return {twipsFromPixels(size.width()), twipsFromPixels(size.height())};
}

void Form::setMinimumClientSize(int widthTwips, int heightTwips) {
    body_->minimumClient = {widthTwips, heightTwips};
    applyClientSize(*body_);
}

FormPlacement Form::placement() const {
    const FormWindow& window = *body_->window;
    // Before the first showing, this is the saved placement, or the origin with the set client
    // size and not maximised.
    if (!body_->shownBefore)
        return body_->placement.value_or(FormPlacement{0, 0, body_->clientTwips, false});
    const bool maximised = window.isMaximized();
    QRect normal = window.geometry();
    // A maximised window reports its normal geometry so that restoring it later gives the
    // unmaximised size.
    if (maximised && window.normalGeometry().isValid()) normal = window.normalGeometry();
    // The frame's own edge, and what the window holds besides its client area
    // (the menu bar).
    const QPoint frameEdge = window.geometry().topLeft() - window.pos();
    // For example, geometry at (108, 131) with pos (100, 100) gives a frame edge of (8, 31). A
    // normal geometry at (208, 231) then places the frame at (200, 200).
    const QSize aroundClient = window.size() - body_->client->size();
    const QPoint frame = normal.topLeft() - frameEdge;
    const QSize client = normal.size() - aroundClient;
    TwipsSize clientTwips{twipsFromPixels(client.width()), twipsFromPixels(client.height())};
    // When not maximised, clientSize() keeps the exact stored twips instead of a rounded
    // conversion.
    if (!maximised) clientTwips = clientSize();
    return {twipsFromPixels(frame.x()), twipsFromPixels(frame.y()), clientTwips, maximised};
}

void Form::setPlacement(const FormPlacement& placement) {
    // The placement is only stored. show() reads it on the first showing alone, as does
    // placement() before then.
    body_->placement = placement;
}

bool Form::maximised() const {
    return body_->window->isMaximized();
}

void Form::setMaximised(bool maximised) {
    FormWindow& window = *body_->window;
    // Requests for a non-sizable or hidden window are ignored.
    if (body_->border != FormBorder::Sizable || !window.isVisible()) return;
    if (maximised)
        window.showMaximized();
    else
        window.showNormal();
}

void Form::setAcceptsDroppedFiles(bool accepts) {
    // The flag is what dragEnterEvent checks. setAcceptDrops lets the window receive drag events
    // at all.
    acceptsDroppedFiles_ = accepts;
    body_->window->setAcceptDrops(accepts);
}

void Form::setDefaultButton(CommandButton* button) {
    // The previous default button loses its default drawing before the new one takes it.
    if (defaultButton_) qobject_cast<QPushButton*>(widgetOf(*defaultButton_))->setDefault(false);
    defaultButton_ = button;
    // Drawn as the default, as the classic default button is.
    if (button) qobject_cast<QPushButton*>(widgetOf(*button))->setDefault(true);
}

void Form::setCancelButton(CommandButton* button) {
    // The button is only stored. FormWindow::keyPressEvent presses it on Escape.
    cancelButton_ = button;
}

void Form::setTabOrder(std::initializer_list<Control*> controls) {
    // Each neighbouring pair is chained, so {a, b, c} sets a to b and then b to c. A list of one
    // or none changes nothing.
    const Control* before = nullptr;
    for (const Control* control : controls) {
        if (before) QWidget::setTabOrder(widgetOf(*before), widgetOf(*control));
        before = control;
    }
}

void Form::show() {
    FormWindow& window = *body_->window;
    bool showMaximised = false;
    // The saved placement and centring apply only to the first showing. Later calls just show,
    // raise and activate.
    if (!body_->shownBefore) {
        body_->shownBefore = true;
        std::optional<FormPlacement> placement = body_->placement;
        if (placement && body_->border == FormBorder::Sizable) {
            // A sizable form takes the saved client size but never below the minimum. For example,
            // a saved 3000 x 2000 with a minimum of 4000 x 1500 becomes 4000 x 2000.
            body_->clientTwips = {std::max(placement->client.width, body_->minimumClient.width),
                                  std::max(placement->client.height, body_->minimumClient.height)};
            applyClientSize(*body_);
        }
        // The layout is activated so that the frame size checked below is current.
        window.layout()->activate();
        if (body_->border != FormBorder::Sizable) window.adjustSize();
        // The placement is used only if its title bar can be reached on a screen. Its twips are
        // turned back into pixels, rounded.
        if (placement && reachable(*placement, window.frameGeometry().size())) {
            window.move(qRound(placement->left / double(kTwipsPerPixel)),
                        qRound(placement->top / double(kTwipsPerPixel)));
            showMaximised = placement->maximised && body_->border == FormBorder::Sizable;
        } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
            window.move(screen->availableGeometry().center() - window.rect().center());
            showMaximised = placement && placement->maximised;
        }
    }
    // This is checked before showing, so raise() applies only to a window that was already up and
    // needs bringing forward.
    const bool alreadyVisible = window.isVisible();
    if (showMaximised)
        window.showMaximized();
    else
        window.show();
    if (alreadyVisible) window.raise();
    window.activateWindow();
}

void Form::hide() {
    body_->window->hide();
}

bool Form::visible() const {
    return body_->window->isVisible();
}

void Form::unload() {
    // This does nothing for a form with no registry.
    if (registry_) registry_->unload(*this);
}

void Form::close() {
    unload();
}

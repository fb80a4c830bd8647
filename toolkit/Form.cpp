/*
 * A main window whose central widget is the client area, in the classic font and with the
 * program's icon. Its first show centres it on the primary screen. Enter presses the focused push
 * button, or else a visible, enabled default button. The close box unloads the form through its
 * registry.
 */
#include "Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include "ClassicFont.h"
#include "FormRegistry.h"
#include "ProgramIcon.h"  // resources/
#include "Twips.h"

Form::Form(QWidget* parent) : QMainWindow(parent), client_(new QWidget(this)) {
    setCentralWidget(client_);
    setFont(classicFont());
    setWindowIcon(ProgramIcon());
}

void Form::showForm() {
    if (!shownBefore_) {
        // Only the first show centres; later shows leave the form wherever it was moved.
        centreOnScreen();
        shownBefore_ = true;
    }
    const bool alreadyVisible = isVisible();
    show();
    if (alreadyVisible) raise();
    activateWindow();
}

void Form::hideForm() {
    hide();
}

void Form::unloadForm() {
    if (registry_) registry_->unload(*this);
}

void Form::setClientSizeInTwips(int width, int height) {
    client_->setFixedSize(twipsSize(width, height));
    // With SetFixedSize the layout holds the window at the client size plus any menu bar, so the
    // person cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Form::setFixedBorder(bool withMinimiseButton) {
    // CustomizeWindowHint drops the platform's default buttons, so only the hints listed here
    // appear and there is never a maximise button.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (withMinimiseButton) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    // Without a registry, unloadForm does nothing and the accepted close only hides the window.
    unloadForm();
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The focused button comes before the default: after Tab onto Cancel, Enter clicks Cancel.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        // Without a focused button, the first visible, enabled default button among all
        // descendants is clicked, in findChildren order.
        for (auto* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    // Other keys, and an Enter that found no button, go on to the base class.
    QMainWindow::keyPressEvent(event);
}

void Form::centreOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The layout and size are settled before rect() is read; otherwise the centring would use a
    // stale size. For example, an available area of 1920x1040 has its centre at (959,519), and a
    // 400x300 form has its centre at (199,149), so the form moves to (760,370).
    layout()->activate();
    adjustSize();
    const QRect available = screen->availableGeometry();
    move(available.center() - rect().center());
}

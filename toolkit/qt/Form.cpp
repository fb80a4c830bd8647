#include "Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include "ClassicFont.h"
#include "CommandButton.h"
#include "FormRegistry.h"
#include "ProgramIcon.h"  // resources/
#include "QtBodies.h"

namespace {

Qt::WindowFlags borderFlags(FormBorder border, bool minimiseButton) {
    // A tool window is the one kind that stays out of the task bar on every
    // platform without being owned by (and so kept above) the main window.
    Qt::WindowFlags flags = (border == FormBorder::FixedDialog ? Qt::Tool : Qt::Window) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimiseButton && border == FormBorder::FixedSingle) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

void applyBorder(FormBody& body) {
    body.window->setWindowFlags(borderFlags(body.border, body.minimiseButton));
}

bool pressIfUsable(CommandButton* button) {
    if (!button || !button->visible() || !button->enabled()) return false;
    button->click();
    return true;
}

}  // namespace

FormBody::FormBody(Form& form) : window(new FormWindow(form)), client(new QWidget(window)) {
    window->setCentralWidget(client);
    window->setFont(classicFont());
    window->setWindowIcon(ProgramIcon());
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    form_.close();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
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

Form::Form() : body_(std::make_unique<FormBody>(*this)) {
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
    body_->client->setFixedSize(pixelSize({widthTwips, heightTwips}));
    body_->window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TwipsSize Form::clientSize() const {
    const QSize size = body_->client->size();
    return {size.width() * kTwipsPerPixel, size.height() * kTwipsPerPixel};
}

void Form::setDefaultButton(CommandButton* button) {
    if (defaultButton_) qobject_cast<QPushButton*>(widgetOf(*defaultButton_))->setDefault(false);
    defaultButton_ = button;
    // Drawn as the default, as the classic default button is.
    if (button) qobject_cast<QPushButton*>(widgetOf(*button))->setDefault(true);
}

void Form::setCancelButton(CommandButton* button) {
    cancelButton_ = button;
}

void Form::setTabOrder(std::initializer_list<Control*> controls) {
    const Control* before = nullptr;
    for (const Control* control : controls) {
        if (before) QWidget::setTabOrder(widgetOf(*before), widgetOf(*control));
        before = control;
    }
}

void Form::show() {
    FormWindow& window = *body_->window;
    if (!body_->shownBefore) {
        body_->shownBefore = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            window.layout()->activate();
            window.adjustSize();
            window.move(screen->availableGeometry().center() - window.rect().center());
        }
    }
    const bool alreadyVisible = window.isVisible();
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
    if (registry_) registry_->unload(*this);
}

void Form::close() {
    unload();
}

#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "Control.h"
#include "Form.h"
#include "Menu.h"
#include "MenuItem.h"
#include "Twips.h"

// What the Qt body keeps behind each kind of thing in the contract, and the
// conversions every body file needs.

inline QString toQt(const std::string& text) {
    return QString::fromStdString(text);
}

inline std::string fromQt(const QString& text) {
    return text.toStdString();
}

// Qt's logical pixel is the 96-dots-per-inch pixel, and Qt's high-DPI scaling
// takes the layout to the real screen.
inline QRect pixelRect(const TwipsRect& twips) {
    return {twipsToPixels(twips.left), twipsToPixels(twips.top), twipsToPixels(twips.width),
            twipsToPixels(twips.height)};
}

inline QSize pixelSize(const TwipsSize& twips) {
    return {twipsToPixels(twips.width), twipsToPixels(twips.height)};
}

// A control's widget, a child of its form's client area. The widget goes with
// the control (or earlier, with its window).
struct ControlBody {
    explicit ControlBody(QWidget* widget) : widget(widget) {}
    virtual ~ControlBody() { delete widget.data(); }
    QPointer<QWidget> widget;
};

// The window of a form: the close box unloads the form, Enter and Escape press
// its default and cancel buttons, and files dropped on it go to the form.
class FormWindow : public QMainWindow {
  public:
    explicit FormWindow(Form& form) : form_(form) {}

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    Form& form_;
};

// A form's client area, which tells the form when its size changes.
class ClientArea : public QWidget {
  public:
    ClientArea(Form& form, QWidget* parent) : QWidget(parent), form_(form) {}

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    Form& form_;
};

struct FormBody {
    FormBody(Form& form);
    ~FormBody() { delete window.data(); }
    QPointer<FormWindow> window;
    QWidget* client;
    FormBorder border = FormBorder::FixedSingle;
    TwipsSize minimumClient;
    bool minimiseButton = false;
    bool shownBefore = false;
    // The size last set, which whole pixels cannot always give back.
    TwipsSize clientTwips;
    // Where the first show puts the form, when set.
    std::optional<FormPlacement> placement;
};

struct MenuBody {
    QPointer<QMenu> menu;
    Form& form;
};

struct MenuItemBody {
    ~MenuItemBody() { delete action.data(); }
    QPointer<QAction> action;
};

inline QWidget* widgetOf(const Control& control) {
    return control.body().widget;
}

inline FormWindow* windowOf(const Form& form) {
    return form.body().window;
}

inline QWidget* clientOf(const Form& form) {
    return form.body().client;
}

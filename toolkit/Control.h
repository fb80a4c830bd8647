#pragma once

#include <memory>
#include <string>

#include "Twips.h"

class Form;
struct ControlBody;  // the toolkit's own window behind a control; each body defines it

// What every control placed on a form has. A control is created on its form,
// in the form's constructor, and lives as long as the form; the form's tab
// order is the order the controls are created in unless Form::setTabOrder
// says otherwise.
class Control {
  public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The control's name on its form ("Command1"), fixed at creation.
    const std::string& name() const { return name_; }

    // Places the control inside its form's client area (twips).
    void place(int left, int top, int width, int height);
    TwipsRect placement() const { return placement_; }

    // Visible and enabled from creation. A hidden control takes no room in the
    // tab order; a disabled one is drawn greyed and raises no events.
    bool visible() const;
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);

    // The tip shown while the mouse rests on the control; empty for none.
    std::string toolTip() const;
    void setToolTip(const std::string& tip);

    // The caption's size in points, in the classic family "MS Sans Serif" (or
    // the system's default family where that one is missing). 8.25 unless set.
    double fontPoints() const;
    void setFontPoints(double points);

    // Gives the control the keyboard focus; whether it has it.
    void setFocus();
    bool hasFocus() const;

    // For the body only.
    ControlBody& body() const { return *body_; }

  protected:
    Control(Form& form, std::string name, std::unique_ptr<ControlBody> body);

  private:
    std::string name_;
    TwipsRect placement_;
    std::unique_ptr<ControlBody> body_;
};

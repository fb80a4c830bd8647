#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Twips.h"

class CommandButton;
class Control;
class FormRegistry;
struct FormBody;  // the toolkit's own window behind a form; each body defines it

// The border a form is drawn with.
enum class FormBorder {
    // A title bar with a close box (and a minimise button where asked for);
    // the form has its own entry in the task bar.
    FixedSingle,
    // A title bar with a close box only, and no entry in the task bar: a
    // settings dialog that reads as part of the main window while that stays
    // usable beside it.
    FixedDialog,
    // A sizable border with minimise and maximise buttons and a task bar
    // entry: the person may make the client area larger than its minimum
    // (see setMinimumClientSize), and Form_Resize follows each change.
    Sizable,
};

// Where a form stands and how large it is when not maximised: the top-left
// corner of its frame on the desktop and the size of its client area, in
// twips; and whether it is maximised.
struct FormPlacement {
    int left = 0;
    int top = 0;
    TwipsSize client;
    bool maximised = false;
    friend bool operator==(const FormPlacement&, const FormPlacement&) = default;
};

// One window of the program. A form is created, loaded and unloaded through
// its FormRegistry: the registry creates it from its factory (so a form loaded
// again starts from its design values), then raises Form_Load once. Controls
// are members of the derived form, created on it in its constructor.
class Form {
  public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The title bar's text.
    std::string caption() const;
    void setCaption(const std::string& caption);

    // FixedSingle unless set; set before the first show.
    void setBorder(FormBorder border);
    FormBorder border() const;
    // A minimise button in the title bar of a FixedSingle form (a Sizable one
    // always has one, and a maximise button). Off unless set.
    void setMinimiseButton(bool shown);
    bool minimiseButton() const;

    // Every form shows the program's icon in its title bar and task bar entry.

    // Sets the client area (below any menu bar) to this size. A fixed border
    // keeps it so; a Sizable form starts so and the person may change it.
    void setClientSize(int widthTwips, int heightTwips);
    // The client area's size now.
    TwipsSize clientSize() const;
    // The smallest client area the person can size a Sizable form to; none
    // unless set.
    void setMinimumClientSize(int widthTwips, int heightTwips);

    // Where the form is now (for a maximised form, where it goes back to).
    FormPlacement placement() const;
    // Set before the first show: that show puts the form there (maximised if
    // so) instead of centring it, at no less than its minimum size. A frame
    // whose title bar would lie off every screen is centred instead.
    void setPlacement(const FormPlacement& placement);
    bool maximised() const;
    // Maximises a shown Sizable form, or restores it to its placement.
    void setMaximised(bool maximised);

    // Enter presses the focused command button, else this one (none unless
    // set). Escape presses the cancel button (none unless set).
    void setDefaultButton(CommandButton* button);
    CommandButton* defaultButton() const { return defaultButton_; }
    void setCancelButton(CommandButton* button);
    CommandButton* cancelButton() const { return cancelButton_; }

    // The order Tab visits the controls in; controls left out follow in the
    // order they were created.
    void setTabOrder(std::initializer_list<Control*> controls);

    // Shows the form without blocking: every other window stays usable. The
    // first show centres the form on the screen; showing a visible form brings
    // it to the front and activates it.
    void show();
    // Makes the form invisible; it stays loaded.
    void hide();
    bool visible() const;
    // Unloads the form through its registry: Form_Unload runs and the form is
    // destroyed once the handler that asked for it has returned.
    void unload();
    // What the close box does: unloads the form.
    void close();

    // Runs the work once the form's first paint has reached the screen, on a
    // later turn of the event loop: start-up work the first picture does not
    // need, so that the window appears without waiting for it. Work asked
    // for once the form has been painted runs on the next such turn; work
    // waiting when the form is destroyed never runs.
    void afterFirstPaint(std::function<void()> work);

    // Files dragged from the desktop's file manager may be dropped on the
    // form, and raise Form_FilesDropped. Off unless set.
    void setAcceptsDroppedFiles(bool accepts);
    bool acceptsDroppedFiles() const { return acceptsDroppedFiles_; }
    // Drops the files on the form as the person would: raises
    // Form_FilesDropped with their full paths, in the order given. Nothing
    // when the form takes no dropped files or the list is empty.
    void dropFiles(const std::vector<std::string>& paths) {
        if (acceptsDroppedFiles_ && !paths.empty()) Form_FilesDropped(paths);
    }

    // The registry that loaded this form; valid while it is loaded.
    FormRegistry& forms() const { return *registry_; }

    // For the body only.
    FormBody& body() const { return *body_; }
    // For the body only: the client area has changed size; raises Form_Resize.
    void resized() { Form_Resize(); }

  protected:
    // Raised once, right after the registry created the form.
    virtual void Form_Load() {}
    // Raised once when the form is unloaded (the close box, unload()), never
    // on an explicit end of the program.
    virtual void Form_Unload() {}
    // Raised when the client area changes size: by the person, on maximise
    // and restore, and on setClientSize. clientSize() gives the new size.
    virtual void Form_Resize() {}
    // Raised by files dropped on the form (see setAcceptsDroppedFiles), once
    // the drop is over: a message box may be shown from it.
    virtual void Form_FilesDropped(const std::vector<std::string>& /*paths*/) {}

  private:
    friend class FormRegistry;

    std::unique_ptr<FormBody> body_;
    FormRegistry* registry_ = nullptr;
    CommandButton* defaultButton_ = nullptr;
    CommandButton* cancelButton_ = nullptr;
    bool acceptsDroppedFiles_ = false;
};

#pragma once

#include <QMainWindow>

class FormRegistry;

// One window of the program. A form is created, loaded and unloaded through its
// FormRegistry; its controls go into client(), laid out in twips.
class Form : public QMainWindow {
    Q_OBJECT

  public:
    explicit Form(QWidget* parent = nullptr);

    // Shows the form without blocking; a visible form comes to the front. The
    // first show centres it on the screen.
    void showForm();
    void hideForm();
    // Unloads the form: its unload event runs and it is destroyed.
    void unloadForm();
    // The registry that loaded this form; valid while the form is loaded.
    FormRegistry& forms() const { return *registry_; }

    QWidget* client() const { return client_; }

  protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    // Fixes the client area (below any menu bar) to the given size: the form
    // cannot be resized.
    void setClientSizeInTwips(int width, int height);

    // A fixed border with a close box and never a maximise button; a minimise
    // button where asked for.
    void setFixedBorder(bool withMinimiseButton);

    // The close box unloads the form.
    void closeEvent(QCloseEvent* event) override;
    // Enter presses the focused command button, else the form's default button.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend class FormRegistry;
    void centreOnScreen();

    QWidget* client_;
    FormRegistry* registry_ = nullptr;
    bool shownBefore_ = false;
};

#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class Form;

// The program's forms by name, each with at most one instance. Loading creates
// a form from its factory (so a form loaded after an unload starts from its
// design values) and raises its load event once; unloading raises the unload
// event and destroys it. The program ends when the last form is unloaded, or
// at once on end(), when no unload event runs.
class FormRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Form>()>;

    // programEnd is what ending the program means: leaving the event loop in the
    // program, a recorder in tests.
    explicit FormRegistry(std::function<void()> programEnd = quitEventLoop);
    ~FormRegistry();
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;

    void add(const QString& name, Factory factory);

    // The loaded form, loading it first if needed; nullptr for a name no
    // factory has been added for.
    Form* load(const QString& name);
    // Loads the form if needed and shows it without blocking.
    Form* show(const QString& name);
    // The form when it is loaded, else nullptr.
    Form* loaded(const QString& name) const;
    int loadedCount() const;

    void unload(Form& form);
    // Ends the program at once: no unload event runs, now or later.
    void end();
    bool ended() const { return ended_; }

    static void quitEventLoop();

  private:
    std::map<QString, Factory> factories_;
    std::map<QString, QPointer<Form>> loaded_;
    std::function<void()> programEnd_;
    bool ended_ = false;
};

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Form;

// The program's forms by name, each with at most one instance. Loading creates
// a form from its factory (so a form loaded after an unload starts from its
// design values) and raises its load event once; unloading raises the unload
// event and destroys the form once the handler that asked has returned. The
// program ends when the last form is unloaded, or at once on end(), when no
// unload event runs, now or later. Plain C++: the same for every body.
class FormRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Form>()>;

    // programEnd is what ending the program means: leaving the event loop in
    // the program (Application::quit), a recorder in tests.
    explicit FormRegistry(std::function<void()> programEnd);
    ~FormRegistry();
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;

    void add(const std::string& name, Factory factory);

    // The loaded form, loading it first if needed; nullptr for a name no
    // factory has been added for, or after the end.
    Form* load(const std::string& name);
    // Loads the form if needed and shows it without blocking.
    Form* show(const std::string& name);
    // The form when it is loaded, else nullptr.
    Form* loaded(const std::string& name) const;
    int loadedCount() const { return static_cast<int>(loaded_.size()); }

    void unload(Form& form);
    // Ends the program at once: no unload event runs, now or later.
    void end();
    bool ended() const { return ended_; }

  private:
    using Graveyard = std::vector<std::unique_ptr<Form>>;

    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Form>> loaded_;
    // Unloaded forms wait here until the event loop is back.
    std::shared_ptr<Graveyard> graveyard_;
    std::function<void()> programEnd_;
    bool ended_ = false;
};

#include "FormRegistry.h"

#include <QCoreApplication>

#include "Form.h"

FormRegistry::FormRegistry(std::function<void()> programEnd) : programEnd_(std::move(programEnd)) {}

FormRegistry::~FormRegistry() {
    // Whatever is still loaded goes without its unload event, as at an explicit end.
    ended_ = true;
    for (auto& [name, form] : loaded_) {
        if (form) {
            form->registry_ = nullptr;
            delete form.data();
        }
    }
}

void FormRegistry::add(const QString& name, Factory factory) {
    factories_[name] = std::move(factory);
}

Form* FormRegistry::load(const QString& name) {
    if (Form* form = loaded(name)) return form;
    if (ended_) return nullptr;
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) return nullptr;
    std::unique_ptr<Form> created = factory->second();
    Form* form = created.release();
    form->setObjectName(name);
    form->registry_ = this;
    loaded_[name] = form;
    form->Form_Load();
    return form;
}

Form* FormRegistry::show(const QString& name) {
    Form* form = load(name);
    if (form) form->showForm();
    return form;
}

Form* FormRegistry::loaded(const QString& name) const {
    const auto found = loaded_.find(name);
    return found != loaded_.end() && found->second ? found->second.data() : nullptr;
}

int FormRegistry::loadedCount() const {
    int count = 0;
    for (const auto& [name, form] : loaded_) count += form ? 1 : 0;
    return count;
}

void FormRegistry::unload(Form& form) {
    const auto entry = loaded_.find(form.objectName());
    if (ended_ || entry == loaded_.end() || entry->second.data() != &form) return;
    loaded_.erase(entry);
    form.hide();
    form.Form_Unload();
    form.registry_ = nullptr;
    // The unload is often asked for from one of the form's own handlers, which
    // is still running.
    form.deleteLater();
    if (loadedCount() == 0 && !ended_) {
        ended_ = true;
        programEnd_();
    }
}

void FormRegistry::end() {
    if (ended_) return;
    ended_ = true;
    programEnd_();
}

void FormRegistry::quitEventLoop() {
    QCoreApplication::exit(0);
}

#include "FormRegistry.h"

#include "Application.h"
#include "Form.h"

FormRegistry::FormRegistry(std::function<void()> programEnd)
    : graveyard_(std::make_shared<Graveyard>()), programEnd_(std::move(programEnd)) {}

FormRegistry::~FormRegistry() {
    // Whatever is still loaded goes without its unload event, as at an explicit end.
    ended_ = true;
    for (auto& [name, form] : loaded_) form->registry_ = nullptr;
    loaded_.clear();
    graveyard_->clear();
}

void FormRegistry::add(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

Form* FormRegistry::load(const std::string& name) {
    if (Form* form = loaded(name)) return form;
    if (ended_) return nullptr;
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) return nullptr;
    std::unique_ptr<Form> created = factory->second();
    Form* form = created.get();
    form->registry_ = this;
    loaded_[name] = std::move(created);
    form->Form_Load();
    return form;
}

Form* FormRegistry::show(const std::string& name) {
    Form* form = load(name);
    if (form) form->show();
    return form;
}

Form* FormRegistry::loaded(const std::string& name) const {
    const auto found = loaded_.find(name);
    return found != loaded_.end() ? found->second.get() : nullptr;
}

void FormRegistry::unload(Form& form) {
    if (ended_) return;
    auto entry = loaded_.begin();
    while (entry != loaded_.end() && entry->second.get() != &form) ++entry;
    if (entry == loaded_.end()) return;
    std::unique_ptr<Form> unloaded = std::move(entry->second);
    loaded_.erase(entry);
    form.hide();
    form.Form_Unload();
    form.registry_ = nullptr;
    // The unload is often asked for from one of the form's own handlers, which
    // is still running: the form goes once the event loop is back.
    graveyard_->push_back(std::move(unloaded));
    postToUiThread([graveyard = std::weak_ptr<Graveyard>(graveyard_)] {
        if (auto forms = graveyard.lock()) forms->clear();
    });
    if (loaded_.empty() && !ended_) {
        ended_ = true;
        programEnd_();
    }
}

void FormRegistry::end() {
    if (ended_) return;
    ended_ = true;
    programEnd_();
}

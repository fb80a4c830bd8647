#include "MenuItem.h"

MenuItem::MenuItem(const QString& name, const QString& caption, QObject* parent)
    : QObject(parent), action_(new QAction(caption, this)) {
    setObjectName(name);
    action_->setObjectName(name);
    action_->setCheckable(true);
    connect(action_, &QAction::triggered, this, [this](bool toggledTo) {
        // Qt has already toggled a checkable action; the check mark is the
        // handler's to set, so the toggle is taken back first.
        if (action_->isCheckable()) action_->setChecked(!toggledTo);
        emit click();
    });
}

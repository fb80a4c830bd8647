#pragma once

#include <QAction>
#include <QObject>

// A menu entry with a click event and a check mark that only the program sets:
// choosing the item does not toggle it, and items are never grouped, so
// checking one leaves the others as they are.
class MenuItem : public QObject {
    Q_OBJECT

  public:
    MenuItem(const QString& name, const QString& caption, QObject* parent);

    QAction* action() const { return action_; }
    bool checked() const { return action_->isChecked(); }
    void setChecked(bool checked) { action_->setChecked(checked); }

  signals:
    void click();

  private:
    QAction* action_;
};

#include "FixedDialogBorder.h"

#include <QWidget>

void setFixedDialogBorder(QWidget& form) {
    // A tool window is the one kind that stays out of the task bar on every
    // platform without being owned by (and so kept above) the main window.
    form.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

#pragma once

class QWidget;

// The settings dialogs' border: a title bar with a close box, no minimise or
// maximise button, and no entry of their own in the task bar, so that they
// read as part of the main window while it stays usable beside them.
void setFixedDialogBorder(QWidget& form);

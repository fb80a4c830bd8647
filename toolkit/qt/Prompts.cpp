// The body's own modal dialogs behind the open-file and list choosers.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QVBoxLayout>

#include "ListChooser.h"
#include "OpenFileChooser.h"
#include "QtBodies.h"
#include "QtNameFilter.h"

namespace {

QWidget* dialogParent(Form* owner) {
    // A dialog without an owner sits over the active window, which may be none.
    return owner ? windowOf(*owner) : QApplication::activeWindow();
}

class FileDialogPrompt : public OpenFilePrompt {
  public:
    // Returns nothing if the dialog is cancelled or no file is chosen. Otherwise it returns the
    // chosen path with native separators.
    std::optional<std::string> askOpenFile(Form* owner, const OpenFileRequest& request) override {
        QFileDialog dialog(dialogParent(owner), toQt(request.title));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(qtNameFilter(toQt(request.filter)));
        // Qt adds this suffix to a typed name that has none.
        dialog.setDefaultSuffix(toQt(request.defaultExt));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return fromQt(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    }
};

class ListDialogPrompt : public ListChoicePrompt {
  public:
    // The first entry starts selected. Double-clicking or pressing Enter on an entry accepts the
    // dialog, just as OK does.
    std::optional<std::size_t> askChoice(Form* owner, const ListChoiceRequest& request) override {
        QDialog dialog(dialogParent(owner));
        dialog.setWindowTitle(toQt(request.title));
        auto* layout = new QVBoxLayout(&dialog);
        auto* prompt = new QLabel(toQt(request.prompt), &dialog);
        prompt->setWordWrap(true);
        prompt->setTextFormat(Qt::PlainText);
        layout->addWidget(prompt);
        auto* list = new QListWidget(&dialog);
        for (const std::string& entry : request.entries) list->addItem(toQt(entry));
        list->setCurrentRow(0);
        layout->addWidget(list);
        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
        // An empty list has no current row, so it returns nothing even when accepted.
        if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
        return static_cast<std::size_t>(list->currentRow());
    }
};

}  // namespace

OpenFilePrompt& systemOpenFilePrompt() {
    // Each prompt is made on first call and then lives for the rest of the program.
    static FileDialogPrompt prompt;
    return prompt;
}

ListChoicePrompt& systemListChoicePrompt() {
    static ListDialogPrompt prompt;
    return prompt;
}

QString qtNameFilter(const QString& filter) {
    // Parts are read in description and wildcard pairs, and an odd last part is ignored. For
    // example, "Text|*.txt;*.log" becomes "Text (*.txt *.log)", while "Text (*.txt)|*.txt" is kept
    // as it stands. Entries are joined with ";;".
    const QStringList parts = filter.split(u'|');
    QStringList qtFilters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString wildcards = QString(parts[i + 1]).replace(u';', u' ');
        // Qt reads the wildcards from the parentheses at the end of an entry.
        const QString shown = QStringLiteral("(%1)").arg(wildcards);
        qtFilters << (description.endsWith(shown)
                          ? description
                          : QStringLiteral("%1 %2").arg(description, shown));
    }
    return qtFilters.join(QStringLiteral(";;"));
}

#include "OpenFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

class FileDialogPrompt : public OpenFilePrompt {
  public:
    std::optional<QString> askOpenFile(QWidget* parent, const OpenFileRequest& request) override {
        QFileDialog dialog(parent, request.title);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(request.nameFilter);
        dialog.setDefaultSuffix(request.defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return QDir::toNativeSeparators(dialog.selectedFiles().first());
    }
};

OpenFilePrompt* replacementPrompt = nullptr;

OpenFilePrompt& currentPrompt() {
    static FileDialogPrompt fileDialogPrompt;
    return replacementPrompt ? *replacementPrompt : fileDialogPrompt;
}

}  // namespace

OpenFileChooser::OpenFileChooser(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

void OpenFileChooser::showOpen(QWidget* dialogParent) {
    const OpenFileRequest request{dialogTitle_, qtNameFilter(filter_), defaultExt_};
    const std::optional<QString> chosen = currentPrompt().askOpenFile(dialogParent, request);
    if (!chosen || chosen->isEmpty()) return;
    fileName_ = *chosen;
    fileTitle_ = QFileInfo(*chosen).fileName();
}

QString OpenFileChooser::qtNameFilter(const QString& filter) {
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

void OpenFileChooser::setPrompt(OpenFilePrompt* prompt) {
    replacementPrompt = prompt;
}

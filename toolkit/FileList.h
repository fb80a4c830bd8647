#pragma once

#include <QListWidget>

// The files of one folder that match a pattern, sorted as a person reads them.
// Setting Path or Pattern reads the folder again; a folder that is empty,
// missing or unreadable (or an empty Path) gives an empty list.
class FileList : public QListWidget {
    Q_OBJECT

  public:
    FileList(const QString& name, QWidget* parent);

    QString path() const { return path_; }
    void setPath(const QString& folder);
    QString pattern() const { return pattern_; }
    // Wildcards such as "*.bsp", several separated by ";".
    void setPattern(const QString& pattern);
    // Lists only files that may be run: programs without an extension, such as
    // q3map2 outside Windows, are told apart this way rather than by a pattern.
    void setExecutablesOnly(bool executablesOnly);
    // The selected file's name without its folder; empty when none is selected.
    QString fileName() const;

  signals:
    // The person clicked a file or moved the selection with the keyboard.
    void click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void reread();

    QString path_;
    QString pattern_ = QStringLiteral("*.*");
    bool executablesOnly_ = false;
};

#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QWidget;

// What the chooser asks the person: a title, Qt name filters and the extension
// added to a name typed without one.
struct OpenFileRequest {
    QString title;
    QString nameFilter;
    QString defaultSuffix;
};

// The person at the screen answering an open-file chooser: the chosen file's
// full path, or nothing when they cancel. The program asks through Qt's file
// dialog; tests put a stand-in in its place with OpenFileChooser::setPrompt.
class OpenFilePrompt {
  public:
    virtual ~OpenFilePrompt() = default;
    virtual std::optional<QString> askOpenFile(QWidget* parent, const OpenFileRequest& request) = 0;
};

// A modal open-file chooser that lives with its form and keeps its last choice.
class OpenFileChooser : public QObject {
    Q_OBJECT

  public:
    OpenFileChooser(const QString& name, QObject* parent);

    void setDefaultExt(const QString& extension) { defaultExt_ = extension; }
    void setDialogTitle(const QString& title) { dialogTitle_ = title; }
    // Pairs of description and wildcard, all separated by "|":
    // "BSP file (*.bsp)|*.bsp".
    void setFilter(const QString& filter) { filter_ = filter; }

    // Asks the person for a file. A choice sets FileName and FileTitle; a
    // cancel leaves both as they were.
    void showOpen(QWidget* dialogParent);

    // The last chosen file's full path, and its name without folder; empty
    // before the first choice.
    QString fileName() const { return fileName_; }
    QString fileTitle() const { return fileTitle_; }

    // The Qt name filters for a filter in the "description|wildcard" form.
    static QString qtNameFilter(const QString& filter);

    // Replaces whoever answers every chooser; nullptr brings back Qt's dialog.
    static void setPrompt(OpenFilePrompt* prompt);

  private:
    QString defaultExt_;
    QString dialogTitle_;
    QString filter_;
    QString fileName_;
    QString fileTitle_;
};

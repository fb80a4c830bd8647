#pragma once

#include <QComboBox>

// The drives to choose from. On Linux these are the mounted file systems,
// named by their mount points; on Windows the drive roots.
class DriveList : public QComboBox {
    Q_OBJECT

  public:
    // Starts at the drive that holds the process's current working folder.
    DriveList(const QString& name, QWidget* parent);

    QString drive() const { return currentText(); }
    void setDrive(const QString& drive);

    static QStringList mountedDrives();

  signals:
    // The person picked another drive.
    void change();

  private:
    QString reportedDrive_;
};

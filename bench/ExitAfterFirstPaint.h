#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Ends the process once the watched widget has been painted for the first
// time and the window is on the screen. The start-up programs measure the way
// to the first picture, not the way out, so the process ends at once with
// exitStatus(), without tearing the application down.
class ExitAfterFirstPaint : public QObject {
  public:
    ExitAfterFirstPaint(QWidget& watched, std::function<int()> exitStatus);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<int()> exitStatus_;
    bool painted_ = false;
};

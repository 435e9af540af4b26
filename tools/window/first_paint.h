// Reports the first time a window has been painted: writes "painted" and a
// line break to standard output and ends the event loop. A launcher measures
// the time from starting the process to reading that line.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace zorvek::tools {

class FirstPaintReporter : public QObject {
 public:
  explicit FirstPaintReporter(QWidget* window) : QObject(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      // Runs once this paint has been flushed to the screen.
      QTimer::singleShot(0, [] {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool reported_ = false;
};

}  // namespace zorvek::tools

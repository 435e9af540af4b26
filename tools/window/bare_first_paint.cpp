// The yardstick for zorvek's start-up: a bare Qt window holding one line
// edit, ending at its first painted frame.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "first_paint.h"

int main(int /*argc*/, char** argv) {
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLineEdit(&window));
  window.show();
  new zorvek::tools::FirstPaintReporter(&window);
  return QApplication::exec();
}

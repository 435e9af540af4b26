// zorvek: the desktop program.
#include <QApplication>

#include <string>

#include "lookup/lookup_service.h"
#include "window/startup.h"

int main(int /*argc*/, char** argv) {
  // zorvek takes no command-line arguments: Qt sees the program name only.
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  // Wayland finds the window's icon and name through the desktop entry of
  // this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZORVEK_APP_ID));
  return zorvek::window::run_zorvek(std::string(zorvek::lookup::BASE_URL));
}

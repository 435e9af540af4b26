// Writes a picture of the real window after a lookup of a verb:
//   zorvek-screenshot OUTPUT.png
// Run offscreen (QT_QPA_PLATFORM=offscreen) by tools/screenshot.sh.
#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <exception>

#include "fixture_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: zorvek-screenshot OUTPUT.png\n", stderr);
    return 2;
  }
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  try {
    zorvek::tools::FixtureWindow fixture("window/verb_psat.html", QStringLiteral("píše"));
    if (!fixture.window().grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
      std::fprintf(stderr, "could not write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorvek-screenshot: %s\n", e.what());
    return 1;
  }
  return 0;
}

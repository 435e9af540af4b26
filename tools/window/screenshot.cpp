// Writes a picture of the real window after a lookup of a verb:
//   zorvek-screenshot OUTPUT.png [self-test | whole-table]
// With self-test, the window is in self-test mode with three cells answered;
// with whole-table, 全体 is on for a verb of twelve rows.
// Run offscreen (QT_QPA_PLATFORM=offscreen) by tools/screenshot.sh.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <cstring>
#include <exception>

#include "fixture_window.h"

namespace {

// Types `answer` into the asked cell that has the focus and presses Return.
void answer(const QString& typed) {
  auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (field == nullptr) return;
  field->setText(typed);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(field, &press);
}

// Self-test mode on the table on show: two right answers and a wrong one.
void start_self_test(QWidget& window) {
  auto* button = window.findChild<QPushButton*>(QStringLiteral("btn_drill"));
  if (button == nullptr) return;
  button->click();
  for (const char* typed : {"píši", "píšem", "píšeš"})
    answer(QString::fromUtf8(typed));
  zorvek::tools::FixtureWindow::settle(300);
}

// 全体 on, for the whole table on show, scrolled to its last rows (the ones
// the usual view leaves out) when it is taller than the screen.
void show_whole_table(QWidget& window) {
  auto* button = window.findChild<QPushButton*>(QStringLiteral("btn_whole_table"));
  if (button == nullptr) return;
  button->click();
  zorvek::tools::FixtureWindow::settle(300);
  if (auto* area = window.findChild<QScrollArea*>(QStringLiteral("table_scroll_area")))
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  zorvek::tools::FixtureWindow::settle(100);
}

}  // namespace

int main(int argc, char** argv) {
  const bool self_test = argc == 3 && std::strcmp(argv[2], "self-test") == 0;
  const bool whole_table = argc == 3 && std::strcmp(argv[2], "whole-table") == 0;
  if (argc != 2 && !self_test && !whole_table) {
    std::fputs("usage: zorvek-screenshot OUTPUT.png [self-test | whole-table]\n", stderr);
    return 2;
  }
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  try {
    zorvek::tools::FixtureWindow fixture(
        whole_table ? "window/verb_napsat.html" : "window/verb_psat.html",
        whole_table ? QStringLiteral("napsavše") : QStringLiteral("píše"));
    if (self_test) start_self_test(fixture.window());
    if (whole_table) show_whole_table(fixture.window());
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

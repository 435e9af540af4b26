// Writes a picture of the real window after a lookup of a verb:
//   zorvek-screenshot OUTPUT.png [self-test | whole-table | maximized | zoomed-back]
// With self-test, the window is in self-test mode with three cells answered;
// with whole-table, 全体 is on for a verb of twelve rows; maximized shows the
// window maximized, its grips over the columns; zoomed-back shows it after
// three steps of zoom in and Ctrl+0, at its natural size again.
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
#include "window/zoom.h"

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

// Three steps of zoom in (Ctrl+=), then back to 100 % (Ctrl+0), each with
// the time to fit the window.
void zoom_in_and_back(QWidget& window) {
  auto* zoom = window.findChild<zorvek::window::Zoom*>(QStringLiteral("zoom"));
  if (zoom == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    zoom->zoom_in();
    zorvek::tools::FixtureWindow::settle(200);
  }
  zoom->reset();
  zorvek::tools::FixtureWindow::settle(300);
}

bool is_mode(int argc, char** argv, const char* mode) {
  return argc == 3 && std::strcmp(argv[2], mode) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool self_test = is_mode(argc, argv, "self-test");
  const bool whole_table = is_mode(argc, argv, "whole-table");
  const bool maximized = is_mode(argc, argv, "maximized");
  const bool zoomed_back = is_mode(argc, argv, "zoomed-back");
  if (argc != 2 && !self_test && !whole_table && !maximized && !zoomed_back) {
    std::fputs(
        "usage: zorvek-screenshot OUTPUT.png [self-test | whole-table | maximized | zoomed-back]\n",
        stderr);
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
    if (maximized) {
      fixture.window().showMaximized();
      zorvek::tools::FixtureWindow::settle(300);
    }
    if (zoomed_back) {
      std::fprintf(stderr, "natural size %dx%d\n", fixture.window().width(),
                   fixture.window().height());
      zoom_in_and_back(fixture.window());
      std::fprintf(stderr, "after Ctrl+= x3 and Ctrl+0 %dx%d\n", fixture.window().width(),
                   fixture.window().height());
    }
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

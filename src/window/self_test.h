// Self-test mode (練習): every form cell of the table on show is hidden under
// a field in which the learner types the form; Return judges it, the status
// line keeps the score, and leaving the mode shows the table exactly as it
// was (the fields lie over the cells, which are never touched).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

#include "window/status_line.h"

class QPushButton;
class QShortcut;
class QWidget;

namespace zorvek::window {

class DrillCell;
class TableGrid;

inline constexpr char kDrillButtonText[] = "練習";
inline constexpr char kNothingToDrillMessage[] = "練習できる表がありません";

// "正解 n / m": n right answers out of m asked cells.
QString drill_score_text(int right, int asked);

// The toggle button of the top bar; a child of `parent`.
QPushButton* make_drill_button(QWidget* parent);

class SelfTest : public QObject {
  Q_OBJECT

 public:
  // `button` toggles the mode, as does Ctrl+Shift+R (Command+Shift+R on
  // macOS) on `root`; Escape ends it. A new table in `grid` ends it too.
  SelfTest(QWidget* root, QPushButton* button, TableGrid& grid, StatusLine* status,
           QObject* parent = nullptr);

  bool is_active() const { return active_; }
  void toggle();
  // Hides the form cells of the table on show; nothing without one.
  void start();
  // Takes the fields away; nothing when the mode is off.
  void end();

  int right_answers() const { return right_; }
  int asked_cells() const { return static_cast<int>(cells_.size()); }

 signals:
  // The mode has begun or ended.
  void active_changed(bool active);

 private:
  void on_answered(const DrillCell* cell, bool right);
  // Focuses the next cell still asked after `from` (or before it), going
  // round; the toggle button when none is left.
  void move_on(const DrillCell* from, bool forward);
  void show_score();

  QPointer<QWidget> root_;
  QPointer<QPushButton> button_;
  TableGrid& grid_;
  QPointer<StatusLine> status_;
  // The score while the mode is on; zero while it is off.
  StatusLine::Id score_message_ = 0;
  QShortcut* escape_ = nullptr;
  bool active_ = false;
  int right_ = 0;
  // The asked cells in reading order (row by row, left to right).
  std::vector<QPointer<DrillCell>> cells_;
  QPointer<QWidget> focus_before_;
};

}  // namespace zorvek::window

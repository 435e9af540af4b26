#include "window/self_test.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

#include "lookup/drill.h"
#include "lookup/shown_table.h"
#include "window/drill_cell.h"
#include "window/fonts.h"
#include "window/qt_text.h"
#include "window/table_grid.h"

namespace zorvek::window {
namespace {

constexpr std::chrono::milliseconds kNothingToDrillTime{1200};
const QString kScorePrefix = QStringLiteral("正解 ");

}  // namespace

QString drill_score_text(int right, int asked) {
  return kScorePrefix + QString::number(right) + QStringLiteral(" / ") + QString::number(asked);
}

QPushButton* make_drill_button(QWidget* parent) {
  auto* button = new QPushButton(to_qstring(kDrillButtonText), parent);
  button->setObjectName(QStringLiteral("btn_drill"));
  button->setFont(make_font(kClipboardButtonFont));
  button->setCheckable(true);
  button->setAutoDefault(false);
  return button;
}

SelfTest::SelfTest(QWidget* root, QPushButton* button, TableGrid& grid, StatusLine* status,
                   QObject* parent)
    : QObject(parent), root_(root), button_(button), grid_(grid), status_(status) {
  // The button's own check state follows the mode, not the click.
  connect(button, &QPushButton::clicked, this, [this] { toggle(); });
  // R for 練習 (renshū). Neither Ctrl+Shift+R nor Command+Shift+R means
  // anything to the desktops zorvek runs on or to the text field.
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), root);
  shortcut->setContext(Qt::WindowShortcut);
  shortcut->setAutoRepeat(false);
  connect(shortcut, &QShortcut::activated, this, &SelfTest::toggle);
  // Escape is the mode's only while it lasts: otherwise it empties the word
  // field or cancels a lookup.
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), root);
  escape_->setContext(Qt::WindowShortcut);
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, &SelfTest::end);
  // Drawing a table (a lookup's, the history's, or the same one at another
  // size) destroys the cells that the fields lie on.
  connect(&grid, &TableGrid::table_started, this, &SelfTest::end);
}

void SelfTest::toggle() {
  if (active_) {
    end();
  } else {
    start();
  }
}

void SelfTest::start() {
  if (active_) return;
  const lookup::ShownRows& rows = grid_.shown_rows();
  const std::vector<QTextEdit*>& cells = grid_.cell_widgets();
  const auto columns = static_cast<std::size_t>(grid_.column_count());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::size_t row = i / columns;
    const std::size_t col = i % columns;
    const lookup::ShownCell* shown = grid_.shown_cell(i);
    if (row >= rows.size() || shown == nullptr) break;
    // A cell is asked as it is shown: a table shown again from the history
    // holds only the shown part of each cell, and an answer is judged the
    // same way on both.
    const std::string text = lookup::shown_part(shown->text);
    if (!lookup::is_drill_cell(static_cast<int>(row), static_cast<int>(col), text)) continue;
    auto* drill = new DrillCell(cells[i], to_qstring(text));
    connect(drill, &DrillCell::answered, this,
            [this, drill](bool right) { on_answered(drill, right); });
    connect(drill, &DrillCell::move_requested, this,
            [this, drill](bool forward) { move_on(drill, forward); });
    cells_.emplace_back(drill);
  }
  if (cells_.empty()) {
    if (button_) button_->setChecked(false);
    if (status_) status_->post_report(to_qstring(kNothingToDrillMessage), kNothingToDrillTime);
    return;
  }
  active_ = true;
  right_ = 0;
  focus_before_ = QApplication::focusWidget();
  escape_->setEnabled(true);
  if (button_) button_->setChecked(true);
  show_score();
  cells_.front()->field()->setFocus(Qt::OtherFocusReason);
  emit active_changed(true);
}

void SelfTest::end() {
  if (!active_) return;
  active_ = false;
  escape_->setEnabled(false);
  if (button_) button_->setChecked(false);
  for (const QPointer<DrillCell>& cell : cells_) {
    if (cell.isNull()) continue;
    // Hidden at once; destroyed once control is back in the event loop, as
    // the call may come from one of its own key presses.
    cell->hide();
    cell->deleteLater();
  }
  cells_.clear();
  if (status_) status_->withdraw(score_message_);
  score_message_ = 0;
  if (!focus_before_.isNull() && focus_before_->isVisible()) {
    focus_before_->setFocus(Qt::OtherFocusReason);
  } else if (root_) {
    root_->setFocus(Qt::OtherFocusReason);
  }
  emit active_changed(false);
}

void SelfTest::on_answered(const DrillCell* cell, bool right) {
  if (right) ++right_;
  show_score();
  move_on(cell, true);
}

void SelfTest::move_on(const DrillCell* from, bool forward) {
  const auto here = std::find_if(cells_.begin(), cells_.end(),
                                 [from](const QPointer<DrillCell>& cell) { return cell == from; });
  if (here == cells_.end()) return;
  const std::size_t count = cells_.size();
  const std::size_t start = static_cast<std::size_t>(here - cells_.begin());
  for (std::size_t step = 1; step <= count; ++step) {
    const std::size_t index = forward ? (start + step) % count : (start + count - step) % count;
    DrillCell* candidate = cells_[index];
    if (candidate != nullptr && !candidate->is_answered()) {
      candidate->field()->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  // Every cell is answered: the toggle button ends the mode from here.
  if (button_) button_->setFocus(Qt::OtherFocusReason);
}

void SelfTest::show_score() {
  if (!status_) return;
  const QString score = drill_score_text(right_, asked_cells());
  if (score_message_ == 0) {
    score_message_ = status_->post({StatusLine::Kind::standing, score});
  } else {
    status_->update(score_message_, score);
  }
}

}  // namespace zorvek::window

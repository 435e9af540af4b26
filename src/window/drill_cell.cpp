/*
 * Lays a text field over a table cell and swaps it for a marked result once an answer is typed.
 * Return leads through check_answer() to show_result() and then the answered signal; Tab only asks
 * to move, and a receiver of the signal has to do it. The state goes one way, from asked to
 * answered. An event filter on the covered cell keeps the overlay at its size.
 */
#include "window/drill_cell.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QTextEdit>

#include <utility>

#include "lookup/drill.h"
#include "window/qt_text.h"

namespace zorvek::window {
namespace {

// Black on white like the cells, whatever the system palette; an asked cell
// is a faint grey, and the marks are a dark green and a dark red, far from
// the gold and light blue of the table's own marks and readable on white.
const QColor kAskedBackground(0xF2, 0xF2, 0xF2);
const QColor kRightColour(0x1B, 0x7A, 0x3D);
const QColor kWrongColour(0xB3, 0x26, 0x1E);

// Labels draw with Window and WindowText, the line edit with Base and Text, so one palette serves
// both and only `base` varies.
QPalette cell_palette(const QColor& base) {
  QPalette colours;
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::WindowText, Qt::black);
  colours.setColor(QPalette::Base, base);
  colours.setColor(QPalette::Text, Qt::black);
  colours.setColor(QPalette::PlaceholderText, QColor(QStringLiteral("gray")));
  return colours;
}

bool is_answer_key(const QKeyEvent* key) {
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

DrillField::DrillField(QWidget* parent) : QLineEdit(parent) {}

bool DrillField::event(QEvent* event) {
  // Return is the window's lookup shortcut; in an asked cell it answers.
  if (event->type() == QEvent::ShortcutOverride && is_answer_key(static_cast<QKeyEvent*>(event))) {
    // Accepting the override makes Qt deliver the key as an ordinary press instead of firing a
    // shortcut; that press then emits returnPressed.
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

bool DrillField::focusNextPrevChild(bool next) {
  emit move_requested(next);
  // True tells Qt the Tab is dealt with, so it does not walk the window's own focus chain.
  return true;
}

DrillCell::DrillCell(QTextEdit* cell, QString cell_text)
    : QWidget(cell), cell_(cell), cell_text_(std::move(cell_text)) {
  setObjectName(QStringLiteral("drill_cell"));
  setPalette(cell_palette(Qt::white));
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  field_ = new DrillField(this);
  field_->setObjectName(QStringLiteral("drill_field"));
  field_->setFont(cell->font());
  field_->setFrame(false);
  field_->setPalette(cell_palette(kAskedBackground));
  field_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  layout->addWidget(field_);

  result_ = new QWidget(this);
  auto* result_layout = new QHBoxLayout(result_);
  // The cell's own document margin, so the result starts as far from the edge as the cell's text
  // does.
  const int margin = static_cast<int>(cell->document()->documentMargin());
  result_layout->setContentsMargins(margin, margin, margin, margin);
  result_layout->setSpacing(margin);
  mark_ = new QLabel(result_);
  mark_->setFont(cell->font());
  mark_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  shown_ = new QLabel(result_);
  shown_->setObjectName(QStringLiteral("drill_result"));
  shown_->setFont(cell->font());
  shown_->setTextFormat(Qt::PlainText);
  shown_->setWordWrap(true);
  shown_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  shown_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  result_layout->addWidget(mark_, 0, Qt::AlignTop);
  result_layout->addWidget(shown_, 1);
  result_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  result_->hide();
  layout->addWidget(result_);

  connect(field_, &QLineEdit::returnPressed, this, &DrillCell::check_answer);
  connect(field_, &DrillField::move_requested, this, &DrillCell::move_requested);
  cell->installEventFilter(this);
  cover_cell();
  // A child made after its parent is on screen stays hidden until it is shown.
  show();
  raise();
}

QString DrillCell::result_text() const {
  if (!answered_) return {};
  return mark_->text() + QLatin1Char(' ') + shown_->text();
}

void DrillCell::check_answer() {
  if (answered_) return;
  const QString typed = trimmed_text(field_->text());
  // An empty Return is no answer: the cell waits.
  if (typed.isEmpty()) return;
  const bool right = lookup::is_right_answer(to_utf8(cell_text_), to_utf8(typed));
  // A right answer is shown as typed, without the outer blanks; a wrong one gives way to the
  // cell's whole text. The result is in place before the signal, so a receiver can already read
  // is_right() and result_text().
  show_result(right, right ? typed : cell_text_);
  emit answered(right);
}

void DrillCell::show_result(bool right, const QString& text) {
  answered_ = true;
  right_ = right;
  QPalette mark_colours = cell_palette(Qt::white);
  mark_colours.setColor(QPalette::WindowText, right ? kRightColour : kWrongColour);
  mark_->setPalette(mark_colours);
  mark_->setText(to_qstring(right ? kRightMark : kWrongMark));
  shown_->setText(text);
  // The layout gives a hidden widget no room, so the result takes over the field's whole area.
  field_->hide();
  result_->show();
}

void DrillCell::cover_cell() {
  // contentsRect() is in the cell's coordinates, which are also this child's, and leaves the frame
  // uncovered.
  if (!cell_.isNull()) setGeometry(cell_->contentsRect());
}

bool DrillCell::eventFilter(QObject* watched, QEvent* event) {
  // A grip may change the cell's width while it is asked.
  if (watched == cell_ && event->type() == QEvent::Resize) cover_cell();
  return QWidget::eventFilter(watched, event);
}

}  // namespace zorvek::window

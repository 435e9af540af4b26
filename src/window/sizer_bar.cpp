/*
 * Turns drags on the handles above the table into column widths counted in characters, and keeps
 * each handle lined up with its column. build_sizer_bar() makes the handles and has to run again
 * when the number of columns changes. Their mouse events arrive in eventFilter(), which hands
 * press, motion and release to the drag methods; these share drag_state_. place_grips() realigns
 * the handles after a build, a width change, and a move or resize of the table area or the bar.
 */
#include "window/sizer_bar.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "analysis/text.h"
#include "window/qt_text.h"
#include "window/table_cell.h"
#include "window/table_grid.h"

namespace zorvek::window {
namespace {

constexpr int kFallbackCharWidth = 10;
constexpr int kFallbackCap = 60;
constexpr int kMinCap = 20;
constexpr int kMaxCap = 120;
// Each grip keeps this many pixels free on either side.
constexpr int kGripGap = 1;

// QFontMetrics needs a QGuiApplication, so without one the callers return fixed figures instead of
// measuring.
bool fonts_measurable() {
  return QGuiApplication::instance() != nullptr;
}

QLabel* make_grip(QWidget* parent) {
  auto* grip = new QLabel(QStringLiteral(" "), parent);
  grip->setObjectName(QStringLiteral("sizer_grip"));
  grip->setStyleSheet(
      QStringLiteral("QLabel { background-color: #dddddd; border: 1px ridge #a9a9a9; }"));
  grip->setCursor(Qt::SizeHorCursor);
  // One line high; place_grips() gives it the width of its column.
  grip->setFixedHeight(grip->fontMetrics().height() + 2);
  return grip;
}

}  // namespace

int width_change_chars(int dx, int cw) {
  const double steps = static_cast<double>(dx) / (3.0 * std::max(1, cw));
  // std::nearbyint rounds with the current mode, which is to-nearest-even
  // unless someone changed it; be explicit about the ties instead.
  const double down = std::floor(steps);
  // floor() goes towards minus infinity, so the fraction lies in [0, 1) for drags to the left as
  // well.
  const double frac = steps - down;
  double rounded = frac < 0.5 ? down : down + 1.0;
  // With cw = 10 a step is 30 px: dx = 75 gives 2.5 and stays at 2, dx = 45 gives 1.5 and goes up
  // to 2, and dx = -45 gives -1.5 and ends at -2.
  if (frac == 0.5 && std::fmod(down, 2.0) == 0.0) rounded = down;
  return static_cast<int>(rounded);
}

SizerBar::SizerBar(QWidget* sizer_frame, TableGrid& grid, QObject* parent)
    : QObject(parent),
      sizer_frame_(sizer_frame),
      grid_(grid),
      measure_(std::make_unique<TableCell>(grid.cell_font(), nullptr)) {
  // The grips follow the table area as it moves (scrolled) or changes its
  // size, and the bar as the window does.
  grid_.table_frame()->installEventFilter(this);
  sizer_frame_->installEventFilter(this);
}

// Defined here because unique_ptr needs the complete TableCell to delete it, and the header only
// declares that class.
SizerBar::~SizerBar() = default;

void SizerBar::build_sizer_bar() {
  for (QPointer<QWidget>& grip : grips_) {
    if (grip.isNull()) continue;
    // deleteLater() waits for the event loop, so the old grip is hidden and unhooked first;
    // otherwise it would stay visible among the new ones until then.
    grip->hide();
    grip->removeEventFilter(this);
    grip->deleteLater();
    grip.clear();
  }
  grips_.assign(static_cast<std::size_t>(grid_.column_count()), nullptr);
  for (QPointer<QWidget>& grip : grips_) {
    grip = make_grip(sizer_frame_);
    grip->installEventFilter(this);
    grip->show();
  }
  // front() needs at least one grip, so the grid must have a column by now.
  sizer_frame_->setFixedHeight(grips_.front()->height());
  place_grips();
}

int SizerBar::column_px(int col) const {
  // The cell font can change after construction, so it is set again before each measurement.
  measure_->document()->setDefaultFont(grid_.cell_font());
  return width_for_chars(*measure_, grid_.col_width(col));
}

void SizerBar::place_grips() {
  // Where the table's left edge stands in the bar: the grid fills its area
  // from the left, one column after the other without gaps.
  const QWidget* window = sizer_frame_->window();
  // Both positions are taken in window coordinates, as the two frames need not share a parent. A
  // table at x = 12 under a bar at x = 20 gives left = -8.
  int left =
      grid_.table_frame()->mapTo(window, QPoint()).x() - sizer_frame_->mapTo(window, QPoint()).x();
  for (int col = 0; col < static_cast<int>(grips_.size()); ++col) {
    const int width = column_px(col);
    if (QWidget* grip = grips_[static_cast<std::size_t>(col)]) {
      // Columns of 100 and 80 px from left = 0 give grips at x = 1, 98 wide, and x = 101, 78 wide.
      grip->setGeometry(left + kGripGap, 0, std::max(1, width - 2 * kGripGap), grip->height());
    }
    left += width;
  }
}

void SizerBar::_on_sizer_press(int col, int global_x) {
  if (col < 0 || col >= grid_.column_count()) return;
  drag_state_.active = true;
  drag_state_.col = col;
  drag_state_.start_x = global_x;
  drag_state_.start_width = grid_.col_width(col);
}

void SizerBar::_on_sizer_motion(int col, int global_x) {
  if (!drag_state_.active || drag_state_.col != col) return;
  const int dx = global_x - drag_state_.start_x;
  const int change = width_change_chars(dx, _char_px_width());
  // std::clamp requires its lower bound not to exceed the upper one.
  const int cap = std::max(kMinColChars, _max_chars_cap());
  // Counted from the width at the press, not from the current one, so rounding does not add up
  // over many motion events. From 20 characters with a 10 px "M", dx = 100 gives 3 steps and a
  // width of 23.
  const int chars = std::clamp(drag_state_.start_width + change, kMinColChars, cap);
  if (chars == grid_.col_width(col)) return;
  grid_.set_col_width(col, chars);
  place_grips();
}

void SizerBar::_on_sizer_release(int /*col*/) {
  drag_state_.active = false;
  drag_state_.col = -1;
}

int SizerBar::_char_px_width() const {
  if (!fonts_measurable()) return kFallbackCharWidth;
  const QFontMetrics metrics(grid_.cell_font());
  return std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
}

int SizerBar::_max_chars_cap() const {
  if (!fonts_measurable()) return kFallbackCap;
  // The widest column lets the longest glossed grammar term fit on one line.
  const QFontMetrics metrics(grid_.cell_font());
  int px = 0;
  for (const analysis::GlossRule& rule : analysis::CZ_JP_REGEX_RULES) {
    const QString glossed = to_qstring(rule.term) + u'(' + to_qstring(rule.label) + u')';
    px = std::max(px, metrics.horizontalAdvance(glossed));
  }
  // With a 10 px "M", a longest term of 400 px gives 42 characters, while one of 100 px gives 12
  // and is raised to 20.
  return std::clamp(px / _char_px_width() + 2, kMinCap, kMaxCap);
}

int SizerBar::grip_column(const QObject* watched) const {
  for (int col = 0; col < static_cast<int>(grips_.size()); ++col) {
    if (grips_[col] == watched) return col;
  }
  return -1;
}

bool SizerBar::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == grid_.table_frame() || watched == sizer_frame_) {
    if (type == QEvent::Move || type == QEvent::Resize) place_grips();
    // These events are only observed; both frames still handle them.
    return QObject::eventFilter(watched, event);
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease) {
    return QObject::eventFilter(watched, event);
  }
  const int col = grip_column(watched);
  if (col < 0) return QObject::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const int global_x = qRound(mouse->globalPosition().x());
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
    _on_sizer_press(col, global_x);
    return true;
  }
  // A move event reports no single button, so the held ones are checked through buttons().
  if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
    _on_sizer_motion(col, global_x);
    return true;
  }
  if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
    _on_sizer_release(col);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zorvek::window

// The window takes the size its contents need, within its screen.
#include "window/main_window.h"

#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "window/fitting_scroll_area.h"
#include "window/table_grid.h"

namespace zorvek::window {

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The table changed its size outside a presentation (a grip was dragged).
  if (watched == table_frame_ && event->type() == QEvent::LayoutRequest && !lookup_running())
    schedule_fit();
  return QWidget::eventFilter(watched, event);
}

// The window system reports every size the window takes, the ones it was
// given here and by Qt included, some of them late. A reported size that the
// window did not give itself lately was given by the learner's hand (a drag
// of the frame); maximized or full screen is the learner's too, and kept
// apart (fit_to_contents leaves such a window alone).
void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  constexpr std::size_t kOwnSizesKept = 8;
  const QSize size = event->size();
  if (!event->spontaneous()) {
    own_sizes_.push_back(size);
    if (own_sizes_.size() > kOwnSizesKept) own_sizes_.pop_front();
    return;
  }
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const auto own = std::find(own_sizes_.begin(), own_sizes_.end(), size);
  if (own != own_sizes_.end()) {
    // Reported back: what the window gave itself before it is settled too.
    own_sizes_.erase(own_sizes_.begin(), own + 1);
    return;
  }
  if (fitted_size_.isValid()) user_size_ = size;
}

void MainWindow::schedule_fit() {
  if (fit_scheduled_) return;
  fit_scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    fit_scheduled_ = false;
    fit_to_contents();
  });
}

void MainWindow::fit_to_contents() {
  // The completion list stands where the field was; the window is about to
  // change under it.
  close_completion();
  // An empty table area takes no room: the choice bar then stands right
  // under the grips.
  table_scroll_->setVisible(!grid_->cell_widgets().empty());
  if (QLayout* table_layout = table_frame_->layout()) table_layout->activate();
  table_scroll_->updateGeometry();
  layout()->invalidate();
  layout()->activate();
  // Maximized or full screen, the window keeps the size the learner chose.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  QSize wanted = sizeHint();

  const QScreen* shown_on = screen();
  if (shown_on == nullptr) return;
  const QRect available = shown_on->availableGeometry();
  const QSize decoration = frameGeometry().size() - geometry().size();
  const QSize room = available.size() - decoration;
  // Where the table scrolls one way, its bar takes room the other way.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  if (wanted.height() > room.height()) wanted.rwidth() += bar;
  if (wanted.width() > room.width()) wanted.rheight() += bar;
  wanted = wanted.boundedTo(room).expandedTo(minimumSizeHint());

  // A size the learner gave by hand: the window grows from it to show new
  // contents, within the screen, but never shrinks below it. A window never
  // resized by hand fits its contents both ways, also after zooming.
  if (user_size_.isValid()) wanted = wanted.expandedTo(user_size_).boundedTo(room);
  resize(wanted);
  fitted_size_ = wanted;

  // Keep the whole window on its screen.
  const QRect frame(frameGeometry().topLeft(), wanted + decoration);
  const int x = std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1);
  const int y = std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1);
  if (x != frame.left() || y != frame.top()) move(x, y);
}

}  // namespace zorvek::window

// The window takes the size its contents need, within its screen.
#include "window/main_window.h"

#include <QEvent>
#include <QLayout>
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

void MainWindow::schedule_fit() {
  if (fit_scheduled_) return;
  fit_scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    fit_scheduled_ = false;
    fit_to_contents();
  });
}

void MainWindow::fit_to_contents() {
  // An empty table area takes no room: the choice bar then stands right
  // under the grips.
  table_scroll_->setVisible(!grid_->cell_widgets().empty());
  if (QLayout* table_layout = table_frame_->layout()) table_layout->activate();
  table_scroll_->updateGeometry();
  layout()->invalidate();
  layout()->activate();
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

  // A width the user chose stays while the contents fit in it.
  if (fitted_width_ >= 0 && width() != fitted_width_) user_width_ = width();
  if (user_width_ >= wanted.width() && user_width_ <= room.width()) {
    wanted.setWidth(user_width_);
  } else {
    user_width_ = -1;
  }
  resize(wanted);
  fitted_width_ = wanted.width();

  // Keep the whole window on its screen.
  const QRect frame(frameGeometry().topLeft(), wanted + decoration);
  const int x = std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1);
  const int y = std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1);
  if (x != frame.left() || y != frame.top()) move(x, y);
}

}  // namespace zorvek::window

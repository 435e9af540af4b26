#include "window/fitting_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

namespace zorvek::window {

FittingScrollArea::FittingScrollArea(QWidget* contents, bool scroll_vertically, QWidget* parent)
    : QScrollArea(parent), scroll_vertically_(scroll_vertically) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setWidget(contents);
  contents->installEventFilter(this);
  // The contents keep the window's own background.
  setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(false);
  contents->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(scroll_vertically ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (!scroll_vertically) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Out of the Tab chain: the area holds no control of its own, and a stop
  // there would show nothing. What it holds takes the focus itself (the
  // choice buttons, which the area scrolls into view) or stays out (the
  // table's cells); the wheel and the bars still scroll it.
  setFocusPolicy(Qt::NoFocus);
}

QSize FittingScrollArea::contents_hint() const {
  const QWidget* contents = widget();
  if (contents == nullptr || contents->isHidden()) return {0, 0};
  return contents->sizeHint().expandedTo(contents->minimumSizeHint()).expandedTo({0, 0});
}

QSize FittingScrollArea::sizeHint() const {
  const int frame = 2 * frameWidth();
  QSize hint = contents_hint() + QSize(frame, frame);
  if (!scroll_vertically_) hint.setHeight(fitted_height());
  return hint;
}

QSize FittingScrollArea::minimumSizeHint() const {
  // Narrow and short: what does not fit scrolls.
  return {0, scroll_vertically_ ? 0 : fitted_height()};
}

int FittingScrollArea::fitted_height() const {
  const int frame = 2 * frameWidth();
  const QSize contents = contents_hint();
  const bool needs_bar = contents.width() + frame > width();
  return contents.height() + frame + (needs_bar ? horizontalScrollBar()->sizeHint().height() : 0);
}

void FittingScrollArea::refit_height() {
  if (scroll_vertically_) return;
  const int height = fitted_height();
  if (minimumHeight() != height || maximumHeight() != height) setFixedHeight(height);
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event) {
  // The contents' layout changed: the area's own hint follows, so the
  // window's layout has to ask again.
  if (watched == widget() && event->type() == QEvent::LayoutRequest) {
    refit_height();
    updateGeometry();
  }
  return QScrollArea::eventFilter(watched, event);
}

void FittingScrollArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  refit_height();
}

}  // namespace zorvek::window

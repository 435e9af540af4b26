#include "window/zoom.h"

#include <QEvent>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "window/input_router.h"
#include "window/table_grid.h"

namespace zorvek::window {
namespace {

// The point size a widget's font had at 100 %, kept on the widget the first
// time it is scaled, so that every scale starts from it and never compounds.
constexpr char kBasePointSize[] = "zorvek_base_point_size";

}  // namespace

int zoom_percent_after(int percent, int steps) {
  return std::clamp(percent + steps * kZoomStepPercent, kZoomMinPercent, kZoomMaxPercent);
}

QFont scaled_font(QFont font, qreal base_point_size, int percent) {
  font.setPointSizeF(base_point_size * percent / 100.0);
  return font;
}

Zoom::Zoom(QWidget* root, QWidget* table_frame, TableGrid& grid, QObject* parent)
    : QObject(parent),
      root_(root),
      table_frame_(table_frame),
      grid_(grid),
      base_cell_font_(grid.cell_font()),
      base_tooltip_font_(QToolTip::font()) {}

Zoom::~Zoom() {
  QToolTip::setFont(base_tooltip_font_);
}

void Zoom::set_percent(int percent) {
  percent = std::clamp(percent, kZoomMinPercent, kZoomMaxPercent);
  if (percent == percent_) return;
  percent_ = percent;
  if (!root_.isNull()) {
    for (QWidget* widget : root_->findChildren<QWidget*>()) {
      if (is_scaled_here(widget)) scale(widget);
    }
  }
  QToolTip::setFont(scaled_font(base_tooltip_font_, base_tooltip_font_.pointSizeF(), percent_));
  grid_.set_cell_font(scaled_font(base_cell_font_, base_cell_font_.pointSizeF(), percent_));
  grid_.redraw();
  emit zoom_changed(percent_);
}

// Widgets of this window that chose their own font; the others inherit it.
// The table's cells are left to the grid, which measures them as it makes
// them; pop-ups are windows of their own.
bool Zoom::is_scaled_here(QWidget* widget) const {
  if (widget->isWindow() || widget_inside(root_.data(), widget) == nullptr) return false;
  if (!widget->testAttribute(Qt::WA_SetFont)) return false;
  return table_frame_.isNull() || (widget != table_frame_ && !table_frame_->isAncestorOf(widget));
}

void Zoom::scale(QWidget* widget) const {
  QVariant base = widget->property(kBasePointSize);
  if (!base.isValid()) {
    if (percent_ == kZoomDefaultPercent) return;  // already at its base size
    base = widget->font().pointSizeF();
    widget->setProperty(kBasePointSize, base);
  }
  widget->setFont(scaled_font(widget->font(), base.toReal(), percent_));
}

bool Zoom::see_event(QWidget* target, QEvent* event) const {
  if (event->type() == QEvent::Polish && is_scaled_here(target)) scale(target);
  return false;
}

}  // namespace zorvek::window

#include "window/zoom.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

#include <algorithm>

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
      base_cell_font_(grid.cell_font()) {
  bind_keys(root);
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

Zoom::~Zoom() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void Zoom::bind_keys(QWidget* root) {
  // Ctrl+= is Ctrl++ without Shift on keyboards where "+" is shifted "=".
  struct Binding {
    QKeySequence keys;
    void (Zoom::*action)();
  };
  const Binding bindings[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Equal), &Zoom::zoom_in},
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), &Zoom::zoom_in},
      {QKeySequence(Qt::CTRL | Qt::Key_Minus), &Zoom::zoom_out},
      {QKeySequence(Qt::CTRL | Qt::Key_0), &Zoom::reset},
  };
  for (const Binding& binding : bindings) {
    auto* shortcut = new QShortcut(binding.keys, root);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, binding.action);
  }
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
  grid_.set_cell_font(scaled_font(base_cell_font_, base_cell_font_.pointSizeF(), percent_));
  grid_.redraw();
  emit zoom_changed(percent_);
}

// Widgets of this window that chose their own font; the others inherit it.
// The table's cells are left to the grid, which measures them as it makes
// them; pop-ups are windows of their own.
bool Zoom::is_scaled_here(const QWidget* widget) const {
  if (root_.isNull() || widget->isWindow() || widget->window() != root_) return false;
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

bool Zoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Polish && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (is_scaled_here(widget)) scale(widget);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zorvek::window

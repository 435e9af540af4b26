#include "window/lookup_input_guard.h"

#include <QEvent>
#include <QKeyEvent>

#include <utility>

namespace zorvek::window {

namespace {

bool is_user_input(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    // Shortcut events go to the shortcut objects, not to widgets; during a
    // lookup no shortcut of the window acts.
    case QEvent::Shortcut:
      return true;
    default:
      return false;
  }
}

}  // namespace

LookupInputGuard::LookupInputGuard(std::function<void()> on_escape)
    : on_escape_(std::move(on_escape)) {}

bool LookupInputGuard::take_input(QWidget* /*target*/, QEvent* event) const {
  if (!engaged_ || !is_user_input(event->type())) return false;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && !key->isAutoRepeat() && on_escape_) on_escape_();
  }
  return true;
}

}  // namespace zorvek::window

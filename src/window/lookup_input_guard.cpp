#include "window/lookup_input_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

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
      return true;
    default:
      return false;
  }
}

}  // namespace

LookupInputGuard::LookupInputGuard(QWidget* root, std::function<void()> on_escape,
                                   QObject* parent)
    : QObject(parent), root_(root), on_escape_(std::move(on_escape)) {}

LookupInputGuard::~LookupInputGuard() {
  release();
}

void LookupInputGuard::engage() {
  if (engaged_) return;
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  engaged_ = true;
}

void LookupInputGuard::release() {
  if (!engaged_) return;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  engaged_ = false;
}

bool LookupInputGuard::aims_at_root(const QObject* target) const {
  const auto* widget = qobject_cast<const QWidget*>(target);
  return widget != nullptr && !root_.isNull() && widget->window() == root_;
}

bool LookupInputGuard::eventFilter(QObject* watched, QEvent* event) {
  // Shortcut events go to the shortcut objects, not to widgets; during a
  // lookup no shortcut of the application acts.
  if (event->type() == QEvent::Shortcut) return true;
  if (!is_user_input(event->type()) || !aims_at_root(watched))
    return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && !key->isAutoRepeat() && on_escape_) on_escape_();
  }
  return true;
}

}  // namespace zorvek::window

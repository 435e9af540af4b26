/*
 * Filters the application's events down to those of one window and offers each to the handlers in
 * turn. A handler that returns true ends the walk and the event; otherwise it goes on to its
 * receiver.
 */
#include "window/input_router.h"

#include <QCoreApplication>
#include <QWidget>

#include <utility>

namespace zorvek::window {

QWidget* widget_inside(const QWidget* root, QObject* target) {
  if (root == nullptr || target == nullptr) return nullptr;
  auto* widget = qobject_cast<QWidget*>(target);
  if (widget == nullptr) widget = qobject_cast<QWidget*>(target->parent());
  // A pop-up (the completer's list, a message box) is a window of its own.
  return widget != nullptr && widget->window() == root ? widget : nullptr;
}

InputRouter::InputRouter(QWidget* root, QObject* parent) : QObject(parent), root_(root) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

InputRouter::~InputRouter() {
  // The application object may already be gone when the router is destroyed.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void InputRouter::add(Handler handler) {
  // Must not be called from inside a handler: growing the vector would invalidate the loop in
  // eventFilter().
  route_.push_back(std::move(handler));
}

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
  if (QWidget* target = widget_inside(root_.data(), watched)) {
    for (const Handler& handler : route_) {
      if (handler(target, event)) return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zorvek::window

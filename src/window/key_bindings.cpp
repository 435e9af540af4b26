/*
 * Turns a local table of key sequences into window-wide shortcuts that call the zoom and history
 * objects. Two sequences may share one action, each with a shortcut of its own.
 */
#include "window/key_bindings.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <functional>

#include "window/history_navigation.h"
#include "window/zoom.h"

namespace zorvek::window {

void bind_zoom_and_history_keys(QWidget* root, Zoom& zoom, HistoryNavigation& history) {
  struct Binding {
    QKeySequence keys;
    // The connection's context object: when it is destroyed the connection ends, so the action
    // never runs on a dead reference.
    QObject* owner;
    std::function<void()> action;
  };
  const Binding bindings[] = {
      // Ctrl+= is Ctrl++ without Shift on keyboards where "+" is shifted "=".
      {QKeySequence(Qt::CTRL | Qt::Key_Equal), &zoom, [&zoom] { zoom.zoom_in(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), &zoom, [&zoom] { zoom.zoom_in(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Minus), &zoom, [&zoom] { zoom.zoom_out(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_0), &zoom, [&zoom] { zoom.reset(); }},
      // Alt+Left and Alt+Right as in browsers.
      {QKeySequence(Qt::ALT | Qt::Key_Left), &history, [&history] { history.go_back(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), &history, [&history] { history.go_back(); }},
      {QKeySequence(Qt::ALT | Qt::Key_Right), &history, [&history] { history.go_forward(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_BracketRight), &history,
       [&history] { history.go_forward(); }},
  };
  for (const Binding& binding : bindings) {
    // Owned by `root` and deleted with it. The connection keeps its own copy of the action, so the
    // table may go when the function returns.
    auto* shortcut = new QShortcut(binding.keys, root);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, binding.owner, binding.action);
  }
}

}  // namespace zorvek::window

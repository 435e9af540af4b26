// While a lookup runs, the user's input to the main window is discarded (not
// queued), except Escape, which asks for the lookup to be cancelled.
#pragma once

#include <functional>

class QEvent;
class QWidget;

namespace zorvek::window {

class LookupInputGuard {
 public:
  // `on_escape` runs for each Escape key press while engaged.
  explicit LookupInputGuard(std::function<void()> on_escape);

  // Starts and stops discarding.
  void engage() { engaged_ = true; }
  void release() { engaged_ = false; }
  bool engaged() const { return engaged_; }

  // The first stop of the window's input route: while engaged, takes every
  // input event and shortcut aimed at the window, so no feature sees it.
  bool take_input(QWidget* target, QEvent* event) const;

 private:
  std::function<void()> on_escape_;
  bool engaged_ = false;
};

}  // namespace zorvek::window

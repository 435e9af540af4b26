// Waiting in window tests for what the event loop has been asked to do,
// rather than for a span of time.
#pragma once

#include <QTest>
#include <QTimer>

#include "window/qtry_gtest.h"

namespace zorvek::test_support {

// Runs the event loop until everything posted so far has been handled,
// zero-time timers included: a zero-time timer posted now fires after them.
// A test that expects nothing to happen "now or later" calls it, then looks.
inline void settle_event_loop() {
  bool reached = false;
  QTimer::singleShot(0, [&reached] { reached = true; });
  QTRY_VERIFY_WITH_TIMEOUT(reached, 60'000);
}

}  // namespace zorvek::test_support

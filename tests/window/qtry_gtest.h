// QtTest's QTRY_* waits, made to fail a GoogleTest test.
//
// QtTest reports a QTRY_* wait that timed out to its own result log, which
// only QTest::qExec reads: under GoogleTest the macro returned from the test
// silently and the test passed. The macros below wait the same way, by
// running the event loop until the condition holds, and then assert it with
// GoogleTest. They keep QtTest's names so that tests read as Qt's do; like
// Qt's, they may only be used in functions that return void.
//
// The time limit only ends a wait that will never succeed: on a busy
// machine events come late, so no wait gives up before kWaitFloorMs.
#pragma once

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace zorvek::test_support {

inline constexpr int kWaitFloorMs = 30'000;

inline int wait_limit(int timeout_ms) {
  return std::max(timeout_ms, kWaitFloorMs);
}

}  // namespace zorvek::test_support

#undef QTRY_VERIFY2_WITH_TIMEOUT
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, message, timeout)                          \
  ASSERT_TRUE(::QTest::qWaitFor([&]() -> bool { return static_cast<bool>(expr); }, \
                                ::zorvek::test_support::wait_limit(timeout)))      \
      << "waited in vain for " #expr ": " << (message)

#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout) QTRY_VERIFY2_WITH_TIMEOUT(expr, "", timeout)

#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, 5000)

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY2_WITH_TIMEOUT(expr, "", 5000)

#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                              \
  do {                                                                                    \
    static_cast<void>(::QTest::qWaitFor([&]() -> bool { return (actual) == (expected); }, \
                                        ::zorvek::test_support::wait_limit(timeout)));    \
    ASSERT_EQ(actual, expected) << "waited in vain";                                      \
  } while (false)

#undef QTRY_COMPARE
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)

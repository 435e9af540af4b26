// Cancels work running on another thread and measures how much CPU the work
// spent after the flag was raised: the thread's own CPU clock, which a busy
// machine does not inflate as it does wall time.
#pragma once

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/slow_build.h"

namespace zorvek::test_support {

// How much CPU cancelled work may still use: 100 ms in an optimised build.
// Unoptimised and sanitized builds run the passes that poll rarely (the
// input's one-pass UTF-8 check, the count of tags) ten or more times slower,
// so they get a second.
#ifdef ZORVEK_TEST_SLOW_BUILD
inline constexpr std::chrono::milliseconds kCpuAfterCancelBound{1000};
#else
inline constexpr std::chrono::milliseconds kCpuAfterCancelBound{100};
#endif

struct CancelTiming {
  std::chrono::nanoseconds cpu_after_cancel{0};
  bool finished_before_cancel = false;  // then the test cancelled nothing
};

inline std::chrono::nanoseconds cpu_time_of(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Runs work() on a new thread, calls cancel() once the thread has used
// `cpu_before_cancel` of CPU (so that the work is well under way however
// loaded the machine), and waits for the work to end.
template <typename Work, typename Cancel>
CancelTiming cancel_after(std::chrono::nanoseconds cpu_before_cancel, Work&& work,
                          Cancel&& cancel) {
  std::atomic<bool> done{false};
  std::chrono::nanoseconds cpu_at_end{0};
  std::thread worker([&] {
    work();
    cpu_at_end = cpu_time_of(CLOCK_THREAD_CPUTIME_ID);
    done = true;
  });
  clockid_t worker_clock{};
  pthread_getcpuclockid(worker.native_handle(), &worker_clock);
  CancelTiming timing;
  std::chrono::nanoseconds cpu_at_cancel{0};
  for (;;) {
    if (done) {
      timing.finished_before_cancel = true;
      break;
    }
    cpu_at_cancel = cpu_time_of(worker_clock);
    if (cpu_at_cancel >= cpu_before_cancel) {
      cancel();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  if (!timing.finished_before_cancel) timing.cpu_after_cancel = cpu_at_end - cpu_at_cancel;
  return timing;
}

}  // namespace zorvek::test_support

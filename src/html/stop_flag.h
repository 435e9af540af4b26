// A flag that another thread raises to ask long work on a page (parsing,
// walking the tree) to end early.
#pragma once

#include <atomic>
#include <cstdint>

namespace zorvek::html {

// A view of a flag owned elsewhere (for the lookups, their cancel token);
// a default StopFlag is never raised. Loops ask poll() at every step: it
// reads the flag only once every kPollInterval calls, so asking costs a
// counter, while a raised flag is still seen within a millisecond or so of
// work (one step may scan a long run of text or a long comment).
class StopFlag {
 public:
  StopFlag() = default;
  explicit StopFlag(const std::atomic<bool>* flag) : flag_(flag) {}

  bool raised() const { return flag_ != nullptr && flag_->load(std::memory_order_relaxed); }
  bool poll() { return (++calls_ & (kPollInterval - 1)) == 0 && raised(); }

 private:
  static constexpr std::uint32_t kPollInterval = 1024;
  const std::atomic<bool>* flag_ = nullptr;
  std::uint32_t calls_ = 0;
};

}  // namespace zorvek::html

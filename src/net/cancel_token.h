// A flag that another thread raises to stop a running request.
#pragma once

#include <atomic>
#include <memory>

namespace zorvek::net {

// The failure description of a request stopped through its CancelToken.
inline constexpr char kCancelledDescription[] = "the request was cancelled";

// Copies share one flag: the thread that runs a request keeps one copy, the
// thread that may stop it another. Raising the flag is safe from any thread.
class CancelToken {
 public:
  CancelToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}

  void cancel() const { flag_->store(true, std::memory_order_relaxed); }
  bool cancelled() const { return flag_->load(std::memory_order_relaxed); }
  // The flag itself, for work below the network layer (parsing, analysis,
  // suggestions) that polls it; valid while a copy of the token lives.
  const std::atomic<bool>* flag() const { return flag_.get(); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace zorvek::net

// The door between the window's thread and the speech engine's: the speech
// thread passes it for every call into the engine, and the window shuts it
// when it closes. Shutting it tells whether a call is still inside, which
// may not come back soon (a speech service that hangs): the window then
// leaves the thread to end on its own instead of waiting for it.
#pragma once

#include <atomic>

namespace zorvek::window {

class SpeechCalls {
 public:
  // On the speech thread, before a call into the engine: false once shut,
  // and the call must not be made.
  bool enter();
  // On the speech thread, after the call that enter() let in.
  void leave();
  // On the window's thread: no call enters from now on. True while a call
  // is still inside.
  bool shut();
  // Whether a call is inside the engine now.
  bool busy() const { return inside_.load() > 0; }

 private:
  // Both sides write one flag and then read the other's (sequentially
  // consistent): either shut() sees the call inside, or the call sees the
  // door shut and is never made.
  std::atomic<int> inside_{0};
  std::atomic<bool> shut_{false};
};

}  // namespace zorvek::window

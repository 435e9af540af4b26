// How the program ends once its event loop has returned: one decision for
// every thread the window keeps besides its own. The lookup worker may wait
// for a request until it times out, and uses the lookup service and libcurl,
// which live on the caller's stack; the spelling dictionary's read cannot be
// stopped and takes a few hundred milliseconds; the speech engine's thread
// may wait minutes for a speech service that hangs. Waiting for any of them
// would keep a closed window's process alive, and unwinding past them would
// take what they use away from under them. Nothing is saved, so while any
// of them is at work the process ends at once, without unwinding (the
// system closes the connections).
#pragma once

namespace zorvek::window {

// What is still at work when the event loop has returned.
struct WorkLeft {
  bool lookup_worker = false;
  bool dictionary_read = false;
  bool speech_engine = false;
};

enum class ProgramEnd {
  // Nothing is at work: the window is taken down as usual.
  unwind,
  // Something is: the process ends here, without unwinding.
  at_once,
};

ProgramEnd how_to_end(const WorkLeft& work);

// Ends the program with `status` as how_to_end() decides for `work`:
// returns `status` for unwinding, or ends the process at once.
int end_program(int status, const WorkLeft& work);

}  // namespace zorvek::window

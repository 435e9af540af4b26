#include "window/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace zorvek::window {

ProgramEnd how_to_end(const WorkLeft& work) {
  const bool busy = work.lookup_worker || work.dictionary_read || work.speech_engine;
  return busy ? ProgramEnd::at_once : ProgramEnd::unwind;
}

int end_program(int status, const WorkLeft& work) {
  if (how_to_end(work) == ProgramEnd::unwind) return status;
  std::cout.flush();
  // Only the standard streams: fflush(nullptr) would wait for the lock of
  // every open stream, and the speech engine's client holds the one it reads
  // its socket through for as long as it waits for a reply.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace zorvek::window

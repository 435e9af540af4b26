/*
 * Counts calls in progress and refuses new ones once shut.
 */
#include "window/speech_calls.h"

namespace zorvek::window {

bool SpeechCalls::enter() {
  inside_.fetch_add(1);
  if (!shut_.load()) return true;
  // Undone here, so a refused caller must not call leave().
  inside_.fetch_sub(1);
  return false;
}

void SpeechCalls::leave() {
  inside_.fetch_sub(1);
}

bool SpeechCalls::shut() {
  shut_.store(true);
  return inside_.load() > 0;
}

}  // namespace zorvek::window

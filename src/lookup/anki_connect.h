// Adding a table to Anki through AnkiConnect, the add-on that takes notes
// over HTTP on the learner's own machine: each request is a POST of
// {"action", "version": 6, "params"[, "key"]}, each answer {"result", "error"}.
// Nothing here runs until it is asked to add a note.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "lookup/anki_note.h"
#include "net/cancel_token.h"

namespace zorvek::lookup {

inline constexpr std::string_view kAnkiConnectUrl = "http://127.0.0.1:8765";
inline constexpr int kAnkiConnectVersion = 6;

struct AnkiConnectOptions {
  std::string url = std::string(kAnkiConnectUrl);
  // AnkiConnect's API key, sent with every request when not empty.
  std::string key = {};
  // The whole exchange (up to five requests) ends within this time: Anki
  // answers at once or not at all, and the learner is waiting.
  std::chrono::milliseconds time_limit{5000};
};

// The address from ZORVEK_ANKI_URL and the key from ZORVEK_ANKI_KEY, where
// they are set and not empty; the defaults otherwise.
AnkiConnectOptions anki_connect_options_from_environment();

enum class AnkiAddStatus {
  added,        // the note is in the deck
  duplicate,    // the deck has a note of this word already; nothing was added
  unreachable,  // nothing answers at the address (Anki or AnkiConnect not running)
  timed_out,    // no complete answer within the time limit
  anki_error,   // AnkiConnect answered with an error, or with something unreadable
};

struct AnkiAddResult {
  AnkiAddStatus status = AnkiAddStatus::anki_error;
  // anki_error: AnkiConnect's own error text, or what went wrong; as received.
  std::string error = {};
  // What was made on the way: the deck and the note type on first use.
  bool deck_created = false;
  bool model_created = false;
};

// What happened, in Japanese, for the status line and the terminal. An error
// text from AnkiConnect is made safe to show (see displayable_error_text).
std::string anki_status_message(const AnkiAddResult& result);

// `text` on one line, at most 200 characters ("…" ends a cut): control and
// line-break characters become spaces, and characters that reorder or hide
// text become U+FFFD, so that a hostile answer cannot disguise the line.
std::string displayable_error_text(std::string_view text);

class AnkiConnect {
 public:
  explicit AnkiConnect(AnkiConnectOptions options = {});

  // Makes the deck kAnkiDeckName and the note type kAnkiModelName where they
  // are missing, then adds `note` unless the deck has it already (no
  // duplicates are allowed). Raising `cancel` stops the request on its way
  // (the result is then timed_out). Never throws.
  AnkiAddResult add_note(const AnkiNote& note, const net::CancelToken& cancel = {}) const;

  const AnkiConnectOptions& options() const { return options_; }

 private:
  AnkiConnectOptions options_;
};

}  // namespace zorvek::lookup

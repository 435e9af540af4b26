// What the speaker needs from a speech synthesiser: its voices with their
// locales, why none is Czech, and saying a text in one of them. The system's
// engine (Qt TextToSpeech) and the tests' fake engine both stand behind it.
//
// There is no stopping: a speech service is shared by every program of the
// desktop, a screen reader's included, and its "stop" (speech-dispatcher's
// CANCEL ALL, which Qt's stop() sends) silences all of them. A word is short;
// a new one follows this program's own.
#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zorvek::window {

struct SpeechVoice {
  QString name;
  // The engine's name for the voice's locale: "cs_CZ", "cs", "cs-SK"…
  // (QLocale cannot tell them apart: it knows Czech in Czechia only.)
  QString locale;

  friend bool operator==(const SpeechVoice&, const SpeechVoice&) = default;
};

// Why no Czech voice was found; each asks the learner for a different fix.
enum class VoiceProblem {
  // The speech service answers, but has no voice for Czech.
  no_czech_voice,
  // The speech service is installed but does not answer.
  service_not_running,
  // What speaks is not installed (the service, its voices, Qt's plugin).
  packages_missing,
};

// Every call runs on the speaker's own worker thread, one at a time, so an
// engine may take its time and need not be thread-safe.
class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;

  // The voices that can speak Czech, at least; others may be listed too.
  virtual QList<SpeechVoice> voices() = 0;
  // Asked when voices() listed no Czech voice: why not.
  virtual VoiceProblem why_no_voice() = 0;
  // Starts saying `text` in `voice` and returns without waiting for it. A
  // word of this program's still being said is let finish, and `text`
  // follows it; nobody else's speech is cut short.
  virtual void say(const QString& text, const SpeechVoice& voice) = 0;
};

// The Czech voice to speak with: the first one for Czech as spoken in the
// Czech Republic (cs_CZ or cs-CZ, any case), else the first one for Czech
// anywhere (cs, or cs with any territory).
std::optional<SpeechVoice> pick_czech_voice(const QList<SpeechVoice>& voices);

// The system's speech, through Qt TextToSpeech's default engine.
std::unique_ptr<SpeechEngine> make_system_speech_engine();

}  // namespace zorvek::window

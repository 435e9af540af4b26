// What the speaker needs from a speech synthesiser: its voices with their
// locales, saying a text in one of them, and stopping. The system's engine
// (Qt TextToSpeech) and the tests' fake engine both stand behind it.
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

// Every call runs on the speaker's own worker thread, one at a time, so an
// engine may take its time and need not be thread-safe.
class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;

  // The voices that can speak Czech, at least; others may be listed too.
  virtual QList<SpeechVoice> voices() = 0;
  // Starts saying `text` in `voice` and returns without waiting for it.
  virtual void say(const QString& text, const SpeechVoice& voice) = 0;
  // Stops whatever is being said; nothing when all is quiet.
  virtual void stop() = 0;
};

// The Czech voice to speak with: the first one for Czech as spoken in the
// Czech Republic (cs_CZ or cs-CZ, any case), else the first one for Czech
// anywhere (cs, or cs with any territory).
std::optional<SpeechVoice> pick_czech_voice(const QList<SpeechVoice>& voices);

// The system's speech, through Qt TextToSpeech's default engine.
std::unique_ptr<SpeechEngine> make_system_speech_engine();

}  // namespace zorvek::window

// The system's speech through Qt TextToSpeech: speech-dispatcher on Linux
// (espeak-ng gives it a Czech voice), the system voices on macOS.
#include <QTextToSpeech>
#include <QVoice>

#include <memory>

#include "window/speech_engine.h"

namespace zorvek::window {
namespace {

class QtSpeechEngine final : public SpeechEngine {
 public:
  QList<SpeechVoice> voices() override {
    QTextToSpeech& speech = engine();
    QList<SpeechVoice> found;
    if (speech.state() == QTextToSpeech::Error) return found;
    // Qt lists the voices of the present locale only. Only Czech locales are
    // visited: each switch is a round trip to the synthesiser, and the
    // speaker wants nothing else.
    for (const QLocale& locale : speech.availableLocales()) {
      if (locale.language() != QLocale::Czech) continue;
      speech.setLocale(locale);
      for (const QVoice& voice : speech.availableVoices())
        found.append({voice.name(), locale.name()});
    }
    return found;
  }

  void say(const QString& text, const SpeechVoice& voice) override {
    QTextToSpeech& speech = engine();
    const QLocale locale(voice.locale);
    if (speech.locale() != locale) speech.setLocale(locale);
    if (speech.voice().name() != voice.name) {
      for (const QVoice& candidate : speech.availableVoices()) {
        if (candidate.name() == voice.name) speech.setVoice(candidate);
      }
    }
    speech.say(text);
  }

  void stop() override {
    if (speech_) speech_->stop();
  }

 private:
  // Made on first use, on the thread that uses it: the speaker's worker.
  QTextToSpeech& engine() {
    if (!speech_) speech_ = std::make_unique<QTextToSpeech>();
    return *speech_;
  }

  std::unique_ptr<QTextToSpeech> speech_;
};

}  // namespace

std::unique_ptr<SpeechEngine> make_system_speech_engine() {
  return std::make_unique<QtSpeechEngine>();
}

}  // namespace zorvek::window

// The system's speech through Qt TextToSpeech: speech-dispatcher on Linux
// (espeak-ng gives it a Czech voice), the system voices on macOS.
#include <QStandardPaths>
#include <QTextToSpeech>
#include <QVoice>

#include <memory>
#include <optional>
#include <utility>

#include "window/speech_engine.h"

namespace zorvek::window {
namespace {

class QtSpeechEngine final : public SpeechEngine {
 public:
  ~QtSpeechEngine() override {
    // Qt's engine cancels what is being said as it goes, and on
    // speech-dispatcher that cancels every program's speech: a word still
    // being said keeps the engine, which the process takes with it.
    if (!speech_) return;
    QObject::disconnect(follow_up_);
    if (speech_->state() == QTextToSpeech::Speaking) (void)speech_.release();
  }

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

  VoiceProblem why_no_voice() override {
#ifdef Q_OS_MACOS
    return VoiceProblem::no_czech_voice;
#else
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")) ||
        QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
      return VoiceProblem::packages_missing;
    QTextToSpeech& speech = engine();
    if (speech.state() != QTextToSpeech::Error) return VoiceProblem::no_czech_voice;
    // No connection: the service is not running (nor started on demand).
    // Any other error: it runs without an output module that speaks.
    return speech.errorReason() == QTextToSpeech::ErrorReason::Initialization
               ? VoiceProblem::service_not_running
               : VoiceProblem::packages_missing;
#endif
  }

  void say(const QString& text, const SpeechVoice& voice) override {
    QTextToSpeech& speech = engine();
    // Qt's say() stops first whenever its engine is not idle, and stopping
    // cancels every program's speech: a word while the last one is still
    // being said waits for it (a newer one takes its place).
    if (speech.state() != QTextToSpeech::Ready) {
      if (speech.state() == QTextToSpeech::Speaking) next_ = Word{text, voice};
      return;
    }
    say_now(speech, text, voice);
  }

 private:
  struct Word {
    QString text;
    SpeechVoice voice;
  };

  void say_now(QTextToSpeech& speech, const QString& text, const SpeechVoice& voice) {
    const QLocale locale(voice.locale);
    if (speech.locale() != locale) speech.setLocale(locale);
    if (speech.voice().name() != voice.name) {
      for (const QVoice& candidate : speech.availableVoices()) {
        if (candidate.name() == voice.name) speech.setVoice(candidate);
      }
    }
    speech.say(text);
  }

  // Made on first use, on the thread that uses it: the speaker's worker.
  QTextToSpeech& engine() {
    if (!speech_) {
      speech_ = std::make_unique<QTextToSpeech>();
      follow_up_ = QObject::connect(speech_.get(), &QTextToSpeech::stateChanged, speech_.get(),
                                    [this](QTextToSpeech::State state) {
                                      if (state != QTextToSpeech::Ready || !next_) return;
                                      const Word word = *std::exchange(next_, std::nullopt);
                                      say_now(*speech_, word.text, word.voice);
                                    });
    }
    return *speech_;
  }

  std::unique_ptr<QTextToSpeech> speech_;
  // The word asked for while the last one was still being said, said once
  // that one has ended.
  std::optional<Word> next_;
  QMetaObject::Connection follow_up_;
};

}  // namespace

std::unique_ptr<SpeechEngine> make_system_speech_engine() {
  return std::make_unique<QtSpeechEngine>();
}

}  // namespace zorvek::window

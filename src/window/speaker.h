// Pronunciation: a speaker button at the end of the base-form line and a
// shortcut, which say the form picked in the table (light blue) or else the
// base form, in a Czech voice of the system's speech engine.
//
// The engine runs on a worker thread of its own: finding the voices may wait
// on a speech server, and saying never holds up the window.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "window/speech_engine.h"

class QShortcut;
class QThread;
class QToolButton;
class QWidget;

namespace zorvek::window {

inline constexpr char kSpeakTooltip[] = "発音を聞く";
inline constexpr char kSpeakWaitingTooltip[] = "チェコ語の音声を探しています…";
// How to add a Czech voice where none is found, for this system.
QString no_czech_voice_tooltip();

class SpeechWorker;

class Speaker : public QObject {
  Q_OBJECT

 public:
  // The light-blue form on show, or empty.
  using PickedForm = std::function<QString()>;

  // Makes the button (a child of `root`, hidden until a base form is shown,
  // disabled until an engine reports a Czech voice) and binds Ctrl+Shift+K
  // (Command+Shift+K on macOS) on `root`.
  Speaker(QWidget* root, PickedForm picked_form, QObject* parent = nullptr);
  ~Speaker() override;

  QToolButton* button() const { return button_; }

  // Hands `engine` to the worker, which asks it for its voices; the button
  // is enabled once a Czech voice is among them.
  void use_engine(std::unique_ptr<SpeechEngine> engine);
  // The base form on the base-form line (normalised), empty when none.
  void set_base_form(const std::string& base_form);
  // Says the picked form or the base form; a word still being said stops.
  void speak();
  // Whether the worker is still looking for a Czech voice.
  bool searching() const { return searching_; }

 signals:
  // The worker has looked for a Czech voice; `found` tells whether it has one.
  void voice_search_ended(bool found);

 private:
  void on_voice_found(bool found, const QString& name, const QString& locale);
  void show_state();

  QToolButton* button_ = nullptr;
  QShortcut* shortcut_ = nullptr;
  PickedForm picked_form_;
  std::string base_form_;
  std::optional<SpeechVoice> voice_;
  bool searching_ = false;
  // Made with the engine; see ~Speaker for why it is not a plain member.
  QThread* thread_ = nullptr;
  SpeechWorker* worker_ = nullptr;
};

// Lives on the speaker's thread and owns the engine there.
class SpeechWorker : public QObject {
  Q_OBJECT

 public:
  explicit SpeechWorker(std::unique_ptr<SpeechEngine> engine);
  ~SpeechWorker() override;

  void find_voice();
  void say(const QString& text, const QString& voice_name, const QString& voice_locale);

 signals:
  void voice_found(bool found, const QString& name, const QString& locale);

 private:
  std::unique_ptr<SpeechEngine> engine_;
};

}  // namespace zorvek::window

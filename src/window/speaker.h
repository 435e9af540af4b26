// Pronunciation: a speaker button at the end of the base-form line and a
// shortcut, which say the form picked in the table (light blue) when it is
// Czech, else the base form, else the table's first form, in a Czech voice
// of the system's speech engine.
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
class QTimer;
class QToolButton;
class QWidget;

namespace zorvek::window {

inline constexpr char kSpeakTooltip[] = "発音を聞く";
inline constexpr char kSpeakWaitingTooltip[] = "チェコ語の音声を探しています…";
// How long the button waits for the engine's voices. Finding them takes
// about 3 s where all is well; a speech service that hangs would otherwise
// keep the button waiting for good.
inline constexpr int kVoiceSearchLimitMs = 6000;

// What the button says where no Czech voice is found, and how to add one,
// for this system and `problem`.
QString no_czech_voice_tooltip(VoiceProblem problem);
// What it says when the engine has not answered within the time limit.
QString voice_search_gave_up_tooltip();

class SpeechCalls;
class SpeechWorker;

class Speaker : public QObject {
  Q_OBJECT

 public:
  // The light-blue form on show, or empty.
  using PickedForm = std::function<QString()>;
  // The first form of the table on show (lookup::first_form), or empty.
  using TableForm = std::function<std::string()>;

  // Makes the button (a child of `root`, hidden while there is nothing to
  // say, disabled until an engine reports a Czech voice) and binds
  // Ctrl+Shift+K (Command+Shift+K on macOS) on `root`.
  Speaker(QWidget* root, PickedForm picked_form, TableForm table_form, QObject* parent = nullptr);
  // Waits for the speech thread only when no call is inside the engine;
  // otherwise leaves the thread to end on its own.
  ~Speaker() override;

  QToolButton* button() const { return button_; }

  // Hands `engine` to the worker, which asks it for its voices; the button
  // is enabled once a Czech voice is among them. After `search_limit_ms`
  // without an answer the button says there is no voice, and a press asks
  // again.
  void use_engine(std::unique_ptr<SpeechEngine> engine, int search_limit_ms = kVoiceSearchLimitMs);
  // The base form on the base-form line (normalised), empty when none;
  // called whenever the table on show has changed. The button stands while
  // there is a word to say.
  void set_base_form(const std::string& base_form);
  // Says the picked form, the base form or the table's first form. A word
  // still being said is let finish first.
  void speak();
  // Whether the engine has yet to answer the last search for a voice (also
  // after the button stopped waiting for it).
  bool searching() const { return answer_pending_; }
  // No call enters the engine from now on (the program is ending). True
  // while a call is still inside it, which the program's end must not wait
  // for.
  bool stop_engine_calls();

 signals:
  // The worker has answered a search for a Czech voice; `found` tells
  // whether it has one.
  void voice_search_ended(bool found);

 private:
  enum class VoiceState { searching, found, none, gave_up };

  void search_voice();
  void on_voice_found(int search, bool found, const QString& name, const QString& locale,
                      int problem);
  void give_up_search();
  void show_state();
  std::string table_form() const;

  QToolButton* button_ = nullptr;
  QShortcut* shortcut_ = nullptr;
  QTimer* search_limit_ = nullptr;
  PickedForm picked_form_;
  TableForm table_form_;
  std::string base_form_;
  std::optional<SpeechVoice> voice_;
  VoiceState state_ = VoiceState::none;
  VoiceProblem problem_ = VoiceProblem::packages_missing;
  // Searches are numbered: only the answer to the last one may say that
  // there is no voice; a voice found by any is kept.
  int search_ = 0;
  bool answer_pending_ = false;
  std::shared_ptr<SpeechCalls> calls_;
  // Made with the engine; see ~Speaker for why it is not a plain member.
  QThread* thread_ = nullptr;
  SpeechWorker* worker_ = nullptr;
};

// Lives on the speaker's thread and owns the engine there.
class SpeechWorker : public QObject {
  Q_OBJECT

 public:
  SpeechWorker(std::unique_ptr<SpeechEngine> engine, std::shared_ptr<SpeechCalls> calls);
  ~SpeechWorker() override;

  void find_voice(int search);
  void say(const QString& text, const QString& voice_name, const QString& voice_locale);

 signals:
  // `problem` is a VoiceProblem, meaningful when nothing was found.
  void voice_found(int search, bool found, const QString& name, const QString& locale, int problem);

 private:
  std::unique_ptr<SpeechEngine> engine_;
  std::shared_ptr<SpeechCalls> calls_;
};

}  // namespace zorvek::window

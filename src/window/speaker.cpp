#include "window/speaker.h"

#include <QIcon>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <utility>

#include "lookup/spoken_form.h"
#include "window/qt_text.h"
#include "window/speech_calls.h"

namespace zorvek::window {

QString no_czech_voice_tooltip(VoiceProblem problem) {
#ifdef Q_OS_MACOS
  (void)problem;
  return QStringLiteral(
      "チェコ語の音声がありません。\n"
      "システム設定 ＞ アクセシビリティ ＞ 読み上げコンテンツ ＞ システムの声 ＞ 声を管理… で\n"
      "チェコ語の声（Zuzana など）を追加し、zorvek を起動し直してください。");
#else
  switch (problem) {
    case VoiceProblem::no_czech_voice:
      return QStringLiteral(
          "チェコ語の音声がありません。音声サービス（speech-dispatcher）は動いていますが、\n"
          "チェコ語を話せる声がありません。speech-dispatcher の設定で espeak-ng の\n"
          "出力モジュールを有効にし、zorvek を起動し直してください。");
    case VoiceProblem::service_not_running:
      return QStringLiteral(
          "チェコ語の音声がありません。音声サービス（speech-dispatcher）が動いていません。\n"
          "次を実行して音声サービスを起動し、zorvek を起動し直してください:\n"
          "speech-dispatcher -d");
    case VoiceProblem::packages_missing:
      break;
  }
  return QStringLiteral(
      "チェコ語の音声がありません。次のパッケージを入れて zorvek を起動し直してください:\n"
      "sudo apt install speech-dispatcher speech-dispatcher-espeak-ng "
      "qt6-speech-speechd-plugin");
#endif
}

QString voice_search_gave_up_tooltip() {
  return QStringLiteral(
      "チェコ語の音声が見つかりません。音声サービスが応答しません。\n"
      "もう一度押すと、音声を探し直します。");
}

Speaker::Speaker(QWidget* root, PickedForm picked_form, TableForm table_form, QObject* parent)
    : QObject(parent), picked_form_(std::move(picked_form)), table_form_(std::move(table_form)) {
  button_ = new QToolButton(root);
  button_->setObjectName(QStringLiteral("speak_button"));
  button_->setIcon(QIcon::fromTheme(QStringLiteral("audio-volume-high"),
                                    root->style()->standardIcon(QStyle::SP_MediaVolume)));
  button_->setAutoRaise(true);
  button_->setFocusPolicy(Qt::TabFocus);
  button_->setAccessibleName(to_qstring(kSpeakTooltip));
  button_->hide();
  connect(button_, &QToolButton::clicked, this, &Speaker::speak);

  // K for 聞く. Neither Ctrl+Shift+K nor Command+Shift+K means anything to
  // the desktops zorvek runs on or to the text field.
  shortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), root);
  shortcut_->setContext(Qt::WindowShortcut);
  shortcut_->setAutoRepeat(false);
  connect(shortcut_, &QShortcut::activated, this, &Speaker::speak);

  search_limit_ = new QTimer(this);
  search_limit_->setSingleShot(true);
  connect(search_limit_, &QTimer::timeout, this, &Speaker::give_up_search);
  show_state();
}

Speaker::~Speaker() {
  if (thread_ == nullptr) return;
  const bool call_inside = calls_->shut();
  thread_->quit();
  if (!call_inside) {
    // The thread's loop ends at once: nothing can enter the engine now.
    thread_->wait();
    delete thread_;
    return;
  }
  // A call is inside the engine and may not come back for minutes (a
  // speech service that hangs). The thread ends on its own once it does,
  // and is deleted then if an event loop is left to do it; at the end of
  // the program it ends with the process (program_end.h).
  connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
}

void Speaker::use_engine(std::unique_ptr<SpeechEngine> engine, int search_limit_ms) {
  if (worker_ != nullptr || !engine) return;
  calls_ = std::make_shared<SpeechCalls>();
  thread_ = new QThread;
  thread_->setObjectName(QStringLiteral("speech"));
  worker_ = new SpeechWorker(std::move(engine), calls_);
  worker_->moveToThread(thread_);
  // The engine ends on its own thread, when the thread does.
  connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
  connect(worker_, &SpeechWorker::voice_found, this, &Speaker::on_voice_found);
  thread_->start();
  search_limit_->setInterval(search_limit_ms);
  search_voice();
}

bool Speaker::stop_engine_calls() {
  return calls_ != nullptr && calls_->shut();
}

void Speaker::search_voice() {
  ++search_;
  answer_pending_ = true;
  state_ = VoiceState::searching;
  search_limit_->start();
  show_state();
  // Queued behind a search that still hangs, if there is one: the engine
  // takes one call at a time.
  QMetaObject::invokeMethod(
      worker_, [worker = worker_, search = search_] { worker->find_voice(search); },
      Qt::QueuedConnection);
}

void Speaker::on_voice_found(int search, bool found, const QString& name, const QString& locale,
                             int problem) {
  const bool last_search = search == search_;
  if (last_search) answer_pending_ = false;
  if (voice_) return;
  if (found) {
    voice_ = SpeechVoice{name, locale};
    state_ = VoiceState::found;
  } else if (last_search) {
    problem_ = static_cast<VoiceProblem>(problem);
    state_ = VoiceState::none;
  } else {
    return;  // a later search is on its way
  }
  search_limit_->stop();
  show_state();
  emit voice_search_ended(found);
}

void Speaker::give_up_search() {
  if (state_ != VoiceState::searching) return;
  state_ = VoiceState::gave_up;
  show_state();
}

void Speaker::show_state() {
  // After giving up, the button stays usable: a press searches again.
  button_->setEnabled(state_ == VoiceState::found || state_ == VoiceState::gave_up);
  switch (state_) {
    case VoiceState::found:
      button_->setToolTip(to_qstring(kSpeakTooltip));
      break;
    case VoiceState::searching:
      button_->setToolTip(to_qstring(kSpeakWaitingTooltip));
      break;
    case VoiceState::gave_up:
      button_->setToolTip(voice_search_gave_up_tooltip());
      break;
    case VoiceState::none:
      button_->setToolTip(no_czech_voice_tooltip(problem_));
      break;
  }
  button_->setAccessibleDescription(voice_ ? QString() : button_->toolTip());
}

std::string Speaker::table_form() const {
  return table_form_ ? table_form_() : std::string();
}

void Speaker::set_base_form(const std::string& base_form) {
  base_form_ = base_form;
  button_->setVisible(!base_form.empty() || !table_form().empty());
}

void Speaker::speak() {
  if (worker_ == nullptr) return;
  if (state_ == VoiceState::gave_up) {
    search_voice();
    return;
  }
  if (!voice_) return;
  const QString picked = picked_form_ ? picked_form_() : QString();
  const std::string text = lookup::spoken_text(to_utf8(picked), base_form_, table_form());
  if (text.empty()) return;
  QMetaObject::invokeMethod(
      worker_,
      [worker = worker_, text = to_qstring(text), voice = *voice_] {
        worker->say(text, voice.name, voice.locale);
      },
      Qt::QueuedConnection);
}

SpeechWorker::SpeechWorker(std::unique_ptr<SpeechEngine> engine, std::shared_ptr<SpeechCalls> calls)
    : engine_(std::move(engine)), calls_(std::move(calls)) {}

SpeechWorker::~SpeechWorker() = default;

void SpeechWorker::find_voice(int search) {
  if (!calls_->enter()) return;
  const std::optional<SpeechVoice> voice = pick_czech_voice(engine_->voices());
  const VoiceProblem problem = voice ? VoiceProblem::no_czech_voice : engine_->why_no_voice();
  calls_->leave();
  emit voice_found(search, voice.has_value(), voice ? voice->name : QString(),
                   voice ? voice->locale : QString(), static_cast<int>(problem));
}

void SpeechWorker::say(const QString& text, const QString& voice_name,
                       const QString& voice_locale) {
  if (!calls_->enter()) return;
  engine_->say(text, {voice_name, voice_locale});
  calls_->leave();
}

}  // namespace zorvek::window

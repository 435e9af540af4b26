#include "window/speaker.h"

#include <QDeadlineTimer>
#include <QIcon>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QWidget>

#include <utility>

#include "lookup/spoken_form.h"
#include "window/qt_text.h"

namespace zorvek::window {
namespace {

// How long closing the window waits for the speech thread to end.
constexpr int kThreadEndWaitMs = 2000;

}  // namespace

QString no_czech_voice_tooltip() {
#ifdef Q_OS_MACOS
  return QStringLiteral(
      "チェコ語の音声がありません。\n"
      "システム設定 ＞ アクセシビリティ ＞ 読み上げコンテンツ ＞ システムの声 ＞ 声を管理… で\n"
      "チェコ語の声（Zuzana など）を追加し、zorvek を起動し直してください。");
#else
  return QStringLiteral(
      "チェコ語の音声がありません。次のパッケージを入れて zorvek を起動し直してください:\n"
      "sudo apt install speech-dispatcher speech-dispatcher-espeak-ng "
      "qt6-speech-speechd-plugin");
#endif
}

Speaker::Speaker(QWidget* root, PickedForm picked_form, QObject* parent)
    : QObject(parent), picked_form_(std::move(picked_form)) {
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
  show_state();
}

Speaker::~Speaker() {
  if (thread_ == nullptr) return;
  thread_->quit();
  if (thread_->wait(QDeadlineTimer(kThreadEndWaitMs))) {
    delete thread_;
    return;
  }
  // The engine is still starting up (speech-dispatcher can take many
  // seconds to list its voices on a busy machine). The thread ends on its
  // own once it returns, and deletes itself if an event loop is left to do
  // it; at the end of the program it simply ends with the process.
  connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
}

void Speaker::use_engine(std::unique_ptr<SpeechEngine> engine) {
  if (worker_ != nullptr || !engine) return;
  thread_ = new QThread;
  thread_->setObjectName(QStringLiteral("speech"));
  worker_ = new SpeechWorker(std::move(engine));
  worker_->moveToThread(thread_);
  // The engine ends on its own thread, when the thread does.
  connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
  connect(worker_, &SpeechWorker::voice_found, this, &Speaker::on_voice_found);
  thread_->start();
  searching_ = true;
  show_state();
  QMetaObject::invokeMethod(worker_, &SpeechWorker::find_voice, Qt::QueuedConnection);
}

void Speaker::on_voice_found(bool found, const QString& name, const QString& locale) {
  searching_ = false;
  if (found) voice_ = SpeechVoice{name, locale};
  show_state();
  emit voice_search_ended(found);
}

void Speaker::show_state() {
  button_->setEnabled(voice_.has_value());
  if (voice_) {
    button_->setToolTip(to_qstring(kSpeakTooltip));
  } else if (searching_) {
    button_->setToolTip(to_qstring(kSpeakWaitingTooltip));
  } else {
    button_->setToolTip(no_czech_voice_tooltip());
  }
  button_->setAccessibleDescription(voice_ ? QString() : button_->toolTip());
}

void Speaker::set_base_form(const std::string& base_form) {
  base_form_ = base_form;
  button_->setVisible(!base_form.empty());
}

void Speaker::speak() {
  if (!voice_ || worker_ == nullptr) return;
  const QString picked = picked_form_ ? picked_form_() : QString();
  const std::string text = lookup::spoken_text(to_utf8(picked), base_form_);
  if (text.empty()) return;
  QMetaObject::invokeMethod(
      worker_,
      [worker = worker_, text = to_qstring(text), voice = *voice_] {
        worker->say(text, voice.name, voice.locale);
      },
      Qt::QueuedConnection);
}

SpeechWorker::SpeechWorker(std::unique_ptr<SpeechEngine> engine) : engine_(std::move(engine)) {}

SpeechWorker::~SpeechWorker() {
  if (engine_) engine_->stop();
}

void SpeechWorker::find_voice() {
  const std::optional<SpeechVoice> voice = pick_czech_voice(engine_->voices());
  if (voice) {
    emit voice_found(true, voice->name, voice->locale);
  } else {
    emit voice_found(false, {}, {});
  }
}

void SpeechWorker::say(const QString& text, const QString& voice_name,
                       const QString& voice_locale) {
  // A new word cuts the one still being said short.
  engine_->stop();
  engine_->say(text, {voice_name, voice_locale});
}

}  // namespace zorvek::window

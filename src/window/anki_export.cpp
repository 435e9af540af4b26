#include "window/anki_export.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

#include "window/fonts.h"
#include "window/qt_text.h"

namespace zorvek::window {

QPushButton* make_anki_button(QWidget* parent) {
  auto* button = new QPushButton(to_qstring(kAnkiButtonText), parent);
  button->setObjectName(QStringLiteral("btn_anki"));
  button->setFont(make_font(kClipboardButtonFont));
  button->setAutoDefault(false);
  // Its key (see the class) reaches it from the keyboard; Tab keeps to the
  // word field and the buttons of the top bar.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

AnkiExport::AnkiExport(QWidget* root, QPushButton* button, NoteOnShow note_on_show,
                       StatusLine* status, lookup::AnkiConnectOptions options, QObject* parent)
    : QObject(parent),
      button_(button),
      note_on_show_(std::move(note_on_show)),
      status_(status),
      options_(std::move(options)) {
  worker_.setMaxThreadCount(1);
  connect(button, &QPushButton::clicked, this, &AnkiExport::send);
  // A for Anki. Neither Ctrl+Shift+A nor Command+Shift+A means anything to
  // the word field.
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), root);
  shortcut->setContext(Qt::WindowShortcut);
  shortcut->setAutoRepeat(false);
  connect(shortcut, &QShortcut::activated, this, &AnkiExport::send);
  connect(&watcher_, &QFutureWatcher<lookup::AnkiAddResult>::finished, this,
          &AnkiExport::on_finished);
}

AnkiExport::~AnkiExport() {
  cancel_.cancel();
  worker_.waitForDone();
}

void AnkiExport::send() {
  if (sending()) return;
  std::optional<lookup::AnkiNote> note = note_on_show_ ? note_on_show_() : std::nullopt;
  if (!note) {
    if (status_) status_->post_report(to_qstring(kAnkiNothingToSendMessage), kAnkiStatusTime);
    return;
  }
  if (button_) button_->setEnabled(false);
  if (status_)
    sending_message_ = status_->post({StatusLine::Kind::progress, to_qstring(kAnkiSendingMessage)});
  // The worker gets its own copies: it touches nothing of this thread's.
  watcher_.setFuture(
      QtConcurrent::run(&worker_, [note = std::move(*note), options = options_, cancel = cancel_] {
        return lookup::AnkiConnect(options).add_note(note, cancel);
      }));
}

void AnkiExport::on_finished() {
  const lookup::AnkiAddResult result = watcher_.result();
  if (button_) button_->setEnabled(true);
  if (status_) {
    status_->withdraw(sending_message_);
    status_->post_report(to_qstring(lookup::anki_status_message(result)), kAnkiStatusTime);
  }
  emit sent(result);
}

}  // namespace zorvek::window

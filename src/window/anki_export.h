// Ankiに追加: sends the table on show to Anki through AnkiConnect, on a worker
// of its own, never on this thread, and says in the status line what came of
// it. Nothing contacts AnkiConnect until the learner asks.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <optional>

#include "lookup/anki_connect.h"
#include "net/cancel_token.h"
#include "window/status_line.h"

class QPushButton;
class QWidget;

namespace zorvek::window {

inline constexpr char kAnkiButtonText[] = "Ankiに追加";
inline constexpr char kAnkiSendingMessage[] = "Ankiに送っています…";
inline constexpr char kAnkiNothingToSendMessage[] = "Ankiに追加できる表がありません";
inline constexpr std::chrono::milliseconds kAnkiStatusTime{4000};

// The button, beside 全体; a child of `parent`.
QPushButton* make_anki_button(QWidget* parent);

class AnkiExport : public QObject {
  Q_OBJECT

 public:
  // The note for the table on show, or none while no table is on show.
  using NoteOnShow = std::function<std::optional<lookup::AnkiNote>()>;

  // `button` sends, as does Ctrl+Shift+A (Command+Shift+A on macOS) on
  // `root`. `options` say where AnkiConnect listens.
  AnkiExport(QWidget* root, QPushButton* button, NoteOnShow note_on_show, StatusLine* status,
             lookup::AnkiConnectOptions options, QObject* parent = nullptr);
  // Stops a request on its way and waits for the worker, which then ends at
  // once.
  ~AnkiExport() override;

  // Sends the table on show; nothing while a sending is under way.
  void send();
  bool sending() const { return watcher_.isRunning(); }

 signals:
  // A sending ended, on this thread; the status line already says how.
  void sent(const lookup::AnkiAddResult& result);

 private:
  void on_finished();

  QPointer<QPushButton> button_;
  NoteOnShow note_on_show_;
  QPointer<StatusLine> status_;
  StatusLine::Id sending_message_ = 0;
  lookup::AnkiConnectOptions options_;
  net::CancelToken cancel_;
  QThreadPool worker_;
  QFutureWatcher<lookup::AnkiAddResult> watcher_;
};

}  // namespace zorvek::window

// Running lookups: on the lookup runner's worker, the window busy and deaf to
// input meanwhile, Escape to cancel, and the outcome presented on this thread.
#include "window/main_window.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

#include "unicode/unicode.h"
#include "window/clipboard_watch.h"
#include "window/lookup_runner.h"
#include "window/qt_text.h"

namespace zorvek::window {

void MainWindow::attach_lookup_runner() {
  runner_ = new LookupRunner(this);
  runner_->setObjectName(QStringLiteral("lookup_runner"));
  connect(runner_, &LookupRunner::started, this, [this] { set_busy(true); });
  connect(runner_, &LookupRunner::finished, this, &MainWindow::on_lookup_finished);
  connect(runner_, &LookupRunner::cancelled, this, &MainWindow::on_lookup_cancelled);
  connect(runner_, &LookupRunner::ended, clipboard_, &ClipboardWatch::resume);
}

bool MainWindow::lookup_running() const {
  return runner_ != nullptr && runner_->running();
}

void MainWindow::on_enter() {
  get_declension();
}

void MainWindow::start_lookup(LookupKind kind,
                              std::function<lookup::LookupOutcome(const net::CancelToken&)> job) {
  if (lookup_running()) return;
  emit lookup_starting();
  close_completion();
  lookup_kind_ = kind;
  runner_->start(std::move(job));
}

void MainWindow::on_lookup_finished(const lookup::LookupOutcome& outcome) {
  set_busy(false);
  present(outcome);
  // An input error changes nothing on show: there is nothing to fit.
  if (std::holds_alternative<lookup::InputErrorOutcome>(outcome)) {
    runner_->presented();
    return;
  }
  // Widgets made while presenting are shown by their layouts once control is
  // back in the event loop; the window measures them after that.
  QTimer::singleShot(0, this, [this] {
    fit_to_contents();
    runner_->presented();
  });
}

void MainWindow::on_lookup_cancelled() {
  set_busy(false);
  status_->post_report(to_qstring(kCancelledStatus), kCancelledStatusTime);
}

void MainWindow::set_busy(bool busy) {
  if (busy == input_guard_.engaged()) return;
  if (busy) {
    input_guard_.engage();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    busy_message_ = status_->post({StatusLine::Kind::progress, to_qstring(kBusyStatus)});
    clipboard_->pause();
  } else {
    input_guard_.release();
    QGuiApplication::restoreOverrideCursor();
    status_->withdraw(busy_message_);
    busy_message_ = 0;
  }
}

void MainWindow::close_completion() {
  if (QCompleter* completer = entry_->completer()) completer->popup()->hide();
}

void MainWindow::cancel_lookup() {
  runner_->cancel();
}

void MainWindow::get_declension() {
  if (lookup_running()) return;
  const std::string text = to_utf8(entry_->text());
  // An empty word sends nothing: its warning needs no worker.
  if (unicode::trim(text).empty()) {
    close_completion();
    lookup_kind_ = LookupKind::word;
    runner_->finish_here(lookup::InputErrorOutcome{});
    return;
  }
  // The core is synchronous and knows no Qt: the worker runs it as it is.
  // The service is touched only by the worker, one lookup after the other;
  // it keeps the word for the choice lookups that may follow.
  start_lookup(LookupKind::word, [&service = lookup_, text](const net::CancelToken& cancel) {
    return service.word_lookup(text, cancel);
  });
}

}  // namespace zorvek::window

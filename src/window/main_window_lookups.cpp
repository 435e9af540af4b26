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
#include "window/status_line.h"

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

void MainWindow::start_lookup(std::function<lookup::LookupOutcome(const net::CancelToken&)> job,
                              Presenter present) {
  if (lookup_running()) return;
  emit lookup_starting();
  close_completion();
  present_ = std::move(present);
  runner_->start(std::move(job));
}

void MainWindow::on_lookup_finished(const lookup::LookupOutcome& outcome) {
  set_busy(false);
  present_(outcome);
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
  show_status_for(status_, to_qstring(kCancelledStatus), kCancelledStatusMs);
}

void MainWindow::set_busy(bool busy) {
  if (busy == input_guard_.engaged()) return;
  if (busy) {
    input_guard_.engage();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    status_->setText(to_qstring(kBusyStatus));
    clipboard_->pause();
  } else {
    input_guard_.release();
    QGuiApplication::restoreOverrideCursor();
    if (status_->text() == to_qstring(kBusyStatus)) status_->clear();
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
  const auto present = [this](const lookup::LookupOutcome& outcome) {
    // A box shows over what was on show before; the view changes once it is
    // dismissed.
    report(word_outcome_report(outcome));
    present_word_outcome(outcome);
  };
  const std::string_view word = unicode::trim(text);
  // An empty word sends nothing: its warning needs no worker.
  if (word.empty()) {
    close_completion();
    present_ = present;
    runner_->finish_here(lookup::InputErrorOutcome{});
    return;
  }
  query_word_ = std::string(word);
  // The core is synchronous and knows no Qt: the worker runs it as it is.
  // The service is touched only by the worker, one lookup after the other.
  start_lookup([&service = lookup_, text](
                   const net::CancelToken& cancel) { return service.word_lookup(text, cancel); },
               present);
}

}  // namespace zorvek::window

// Running lookups: on one worker thread, the window busy and deaf to input
// meanwhile, Escape to cancel, and the outcome presented on this thread.
#include "window/main_window.h"

#include <QCloseEvent>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "unicode/unicode.h"
#include "window/clipboard_watch.h"
#include "window/lookup_input_guard.h"
#include "window/qt_text.h"
#include "window/status_line.h"

namespace zorvek::window {

void MainWindow::on_enter() {
  get_declension();
}

void MainWindow::start_lookup(LookupJob job, Presenter present) {
  emit lookup_starting();
  state_ = LookupState::in_flight;
  cancel_ = lookup::CancelToken();
  set_busy(true);
  ++workers_in_flight_;
  auto* watcher = new QFutureWatcher<lookup::LookupOutcome>(this);
  connect(watcher, &QFutureWatcherBase::finished, this,
          [this, watcher, present = std::move(present), cancel = cancel_] {
            --workers_in_flight_;
            watcher->deleteLater();
            // A cancelled lookup was already ended when Escape was pressed;
            // its late outcome is dropped.
            if (!cancel.cancelled()) on_lookup_finished(watcher->result(), present);
          });
  // The core is synchronous and knows no Qt: the worker runs it as it is.
  // LookupService (ORIGINAL_QUERY_WORD included) is only touched by the
  // worker while a lookup is in flight: this thread ignores all input then,
  // and reads the service again only when presenting, after the worker is
  // done. A cancelled lookup may still run while this thread is idle, but
  // idle handlers never touch the service, and the next lookup waits on the
  // one worker thread until it has ended.
  watcher->setFuture(QtConcurrent::run(
      &lookup_worker_, [job = std::move(job), cancel = cancel_] { return job(cancel); }));
}

void MainWindow::on_lookup_finished(const lookup::LookupOutcome& outcome,
                                    const Presenter& present) {
  state_ = LookupState::presenting;
  set_busy(false);
  present(outcome);
  // Widgets made while presenting are shown by their layouts once control is
  // back in the event loop; the window measures them after that.
  QTimer::singleShot(0, this, [this] {
    fit_to_contents();
    end_lookup();
  });
}

void MainWindow::set_busy(bool busy) {
  if (busy) {
    input_guard_->engage();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    status_->setText(to_qstring(kBusyStatus));
    clipboard_->pause();
  } else {
    input_guard_->release();
    QGuiApplication::restoreOverrideCursor();
    if (status_->text() == to_qstring(kBusyStatus)) status_->clear();
  }
}

void MainWindow::end_lookup() {
  state_ = LookupState::idle;
  clipboard_->resume();
  emit lookup_ended();
}

void MainWindow::cancel_lookup() {
  if (state_ != LookupState::in_flight) return;
  cancel_.cancel();
  set_busy(false);
  show_status_for(status_, to_qstring(kCancelledStatus), kCancelledStatusMs);
  end_lookup();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The program ends once the window is closed; a lookup on its way is
  // abandoned rather than waited for (see run_zorvek).
  if (worker_busy()) cancel_.cancel();
  QWidget::closeEvent(event);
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
  // An empty word sends nothing: its warning needs no worker.
  if (unicode::trim(text).empty()) {
    state_ = LookupState::presenting;
    present(lookup_.word_lookup(text));
    end_lookup();
    return;
  }
  start_lookup(
      [this, text](const lookup::CancelToken& cancel) { return lookup_.word_lookup(text, cancel); },
      present);
}

}  // namespace zorvek::window

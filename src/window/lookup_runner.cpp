#include "window/lookup_runner.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace zorvek::window {

LookupRunner::LookupRunner(QObject* parent) : QObject(parent) {
  worker_.setMaxThreadCount(1);
}

LookupRunner::~LookupRunner() {
  cancel_.cancel();
  worker_.waitForDone();
}

bool LookupRunner::start(Job job) {
  if (running()) return false;
  state_ = State::in_flight;
  cancel_ = net::CancelToken();
  emit started();
  // The worker fills `outcome`; this thread reads it only once the task has
  // ended, and drops it when the lookup was cancelled meanwhile.
  auto outcome = std::make_shared<lookup::LookupOutcome>();
  submit([job = std::move(job), cancel = cancel_, outcome] { *outcome = job(cancel); },
         [this, cancel = cancel_, outcome]() mutable {
           if (!cancel.cancelled()) {
             state_ = State::presenting;
             emit finished(*outcome);
           }
           // What the presentation kept it shares; the rest (a hostile
           // page's rows, a list of 200,000 entries) is freed on the worker,
           // where freeing it stalls nobody.
           post([doomed = std::move(outcome)] {});
         });
  return true;
}

bool LookupRunner::finish_here(const lookup::LookupOutcome& outcome) {
  if (running()) return false;
  state_ = State::presenting;
  emit finished(outcome);
  return true;
}

void LookupRunner::presented() {
  if (state_ != State::presenting) return;
  state_ = State::idle;
  emit ended();
}

void LookupRunner::cancel() {
  if (state_ != State::in_flight) return;
  cancel_.cancel();
  state_ = State::idle;
  emit cancelled();
  emit ended();
}

void LookupRunner::post(std::function<void()> task) {
  submit(std::move(task), [] {});
}

void LookupRunner::submit(std::function<void()> task, std::function<void()> done) {
  ++tasks_in_flight_;
  auto* watcher = new QFutureWatcher<void>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, done = std::move(done)] {
    --tasks_in_flight_;
    watcher->deleteLater();
    done();
  });
  watcher->setFuture(QtConcurrent::run(&worker_, std::move(task)));
}

}  // namespace zorvek::window

// The one lookup that may run at a time: its worker thread, its cancel token
// and its state, from the start until its outcome has been presented.
#pragma once

#include <QObject>
#include <QThreadPool>

#include <functional>

#include "lookup/types.h"
#include "net/cancel_token.h"

namespace zorvek::window {

class LookupRunner : public QObject {
  Q_OBJECT

 public:
  // The work of one lookup, run on the worker. It must watch `cancel` and
  // touch nothing that this thread touches meanwhile.
  using Job = std::function<lookup::LookupOutcome(const net::CancelToken& cancel)>;

  explicit LookupRunner(QObject* parent = nullptr);
  // Cancels a lookup still running and waits for the worker to end.
  ~LookupRunner() override;

  // Runs `job` on the worker; finished() brings its outcome back to this
  // thread. False (and nothing runs) while another lookup is running.
  bool start(Job job);
  // Presents an outcome that needed no worker (an empty word): finished()
  // is emitted at once, the same way as for one from the worker.
  bool finish_here(const lookup::LookupOutcome& outcome);
  // Called once finished()'s outcome has been presented: the runner is idle.
  void presented();
  // Abandons the lookup on the worker: cancelled() is emitted, and its late
  // outcome is dropped. Does nothing unless a lookup is on the worker.
  void cancel();
  // Runs `task` on the worker after everything queued before it, outside
  // any lookup: a lookup started meanwhile waits for it.
  void post(std::function<void()> task);

  // From start() until presented() or cancel().
  bool running() const { return state_ != State::idle; }
  // Whether the lookup is on the worker, not yet being presented.
  bool in_flight() const { return state_ == State::in_flight; }
  // Whether the worker is still at work, also for a cancelled lookup that
  // has not noticed yet.
  bool worker_busy() const { return tasks_in_flight_ > 0; }

 signals:
  void started();
  void finished(const lookup::LookupOutcome& outcome);
  void cancelled();
  // The runner is idle again: presented, or cancelled.
  void ended();

 private:
  enum class State { idle, in_flight, presenting };

  // Runs `task` on the worker after everything queued before it, and then
  // `done` on this thread. Every use of the worker comes through here.
  void submit(std::function<void()> task, std::function<void()> done);

  // One worker thread: lookups run one after the other, also when a
  // cancelled one is still winding down as the next one starts.
  QThreadPool worker_;
  State state_ = State::idle;
  net::CancelToken cancel_;
  int tasks_in_flight_ = 0;
};

}  // namespace zorvek::window

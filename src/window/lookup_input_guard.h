// While a lookup runs, the user's input to the main window is discarded (not
// queued), except Escape, which asks for the lookup to be cancelled.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QWidget;

namespace zorvek::window {

class LookupInputGuard : public QObject {
  Q_OBJECT

 public:
  // `on_escape` runs for each Escape key press aimed at `root`.
  LookupInputGuard(QWidget* root, std::function<void()> on_escape, QObject* parent = nullptr);
  ~LookupInputGuard() override;

  // Starts and stops discarding. The guard watches the whole application,
  // ahead of every filter installed before it was engaged (the copy shortcut
  // is one), and only while engaged.
  void engage();
  void release();
  bool engaged() const { return engaged_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool aims_at_root(const QObject* target) const;

  QPointer<QWidget> root_;
  std::function<void()> on_escape_;
  bool engaged_ = false;
};

}  // namespace zorvek::window

// The one route of the window's input: a single application event filter
// that hands each event aimed at the window to the features, in the order
// they were added, until one of them takes it.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QEvent;
class QWidget;

namespace zorvek::window {

// Whether `target` is `root` or a widget in its window; for an object that
// is not a widget (a shortcut, an action), its parent widget decides. Null
// when the event is not the window's.
QWidget* widget_inside(const QWidget* root, QObject* target);

class InputRouter : public QObject {
  Q_OBJECT

 public:
  // Sees an event aimed at `target`, a widget of the window; true takes the
  // event, and no later feature, nor the widget, sees it.
  using Handler = std::function<bool(QWidget* target, QEvent* event)>;

  // Watches the whole application: keys and mouse buttons reach whichever
  // widget has the focus or lies under the pointer, and that widget may
  // accept them before a filter on the window would see them.
  explicit InputRouter(QWidget* root, QObject* parent = nullptr);
  ~InputRouter() override;

  // Appends `handler` to the route: it sees what every earlier one let pass.
  void add(Handler handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> root_;
  std::vector<Handler> route_;
};

}  // namespace zorvek::window

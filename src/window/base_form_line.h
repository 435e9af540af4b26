// The base-form line: the base-form label, then the speaker button right
// after its text. When the line is too narrow the label elides its text and
// the button keeps its place at the end. Like the label alone, the line asks
// for no width of its own, so a long base form never widens the window.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace zorvek::window {

class BaseFormLine : public QWidget {
  Q_OBJECT

 public:
  // Takes `label` and `button` in as children.
  BaseFormLine(QLabel* label, QWidget* button, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Lays the label and the button out at the line's present width.
  void place();

  QPointer<QLabel> label_;
  QPointer<QWidget> button_;
};

}  // namespace zorvek::window

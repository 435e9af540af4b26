// A one-line label that never asks for more width than its text has on a
// screen: past the width it is given, its text ends in "…", and the whole
// text is in its tooltip.
#pragma once

#include <QLabel>

namespace zorvek::window {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  // Shows `text` and puts it in the tooltip, both as plain text (markup is
  // shown as written); empty clears both.
  void set_full_text(const QString& text);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The beginning of the text that any screen could show: measuring and
  // eliding a megabyte of text on every paint would freeze the window.
  QString shown_part() const;

  QString shown_part_;
};

}  // namespace zorvek::window

// Copying the picked word with the usual shortcut, anywhere in the window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "window/status_line.h"

class QEvent;
class QKeyEvent;
class QWidget;

namespace zorvek::window {

class WordSelection;

inline constexpr std::chrono::milliseconds kCopiedStatusTime{1200};
inline constexpr int kStatusPreviewChars = 30;

class CopyAction : public QObject {
  Q_OBJECT

 public:
  CopyAction(WordSelection& selection, StatusLine* status, QObject* parent = nullptr);

  // Copies CURRENT_SELECTION when there is one.
  void on_copy();
  void copy_to_clipboard(const QString& text);

  // A stop of the window's input route, for key presses aimed anywhere in
  // the window: the shortcut must act after the focused widget has handled
  // the key (so the word field's own copy still happens) and must not take
  // the key away from it, which a window shortcut would do. So the copy is
  // queued, and the key is never taken.
  bool see_input(QWidget* target, QEvent* event);

 private:
  bool is_copy_key(const QKeyEvent& key) const;

  WordSelection& selection_;
  QPointer<StatusLine> status_;
  // A key press travels up through parents that ignore it; it must copy once.
  bool copy_queued_ = false;
};

}  // namespace zorvek::window

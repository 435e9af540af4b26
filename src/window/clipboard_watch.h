// Watching the clipboard: while on, text copied anywhere lands in the word
// field.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLineEdit;
class QPushButton;

namespace zorvek::window {

inline constexpr int kClipboardPollMs = 1000;

class ClipboardWatch : public QObject {
  Q_OBJECT

 public:
  // Binds the button's click to toggle_clipboard and gives it the off look.
  ClipboardWatch(QPushButton* btn_clipboard, QLineEdit* entry, QObject* parent = nullptr);

  void toggle_clipboard();
  // One poll; schedules the next one while the watch is on.
  void check_clipboard();
  bool clipboard_on() const { return clipboard_on_; }
  // While paused (a lookup runs), a due poll waits; resume() runs it then.
  void pause();
  void resume();
  const QString& last_clipboard() const { return last_clipboard_; }
  // Text that zorvek itself put on the clipboard and that the watch must not
  // take into the field (a whole table is no word to look up).
  void ignore_own_copy(const QString& text);

 signals:
  // A poll came due while the watch is on: the clipboard was read, or the
  // read waits for resume().
  void poll_due();

 private:
  void show_state();
  // Puts new clipboard text into the field; schedules nothing.
  void take_clipboard();
  // False when the clipboard surely holds what the last read found.
  bool clipboard_may_have_changed();

  QPointer<QPushButton> btn_clipboard_;
  QPointer<QLineEdit> entry_;
  bool clipboard_on_ = false;
  bool paused_ = false;
  bool poll_waiting_ = false;
  QString last_clipboard_;
  // The next poll; switching off stops it, so that switching on again
  // starts one chain of polls, never two.
  QTimer poll_timer_;
#ifdef __APPLE__
  // The pasteboard's change count at the last read; -1 before the first.
  long last_change_count_ = -1;
#endif
};

}  // namespace zorvek::window

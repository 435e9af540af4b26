// Watching the clipboard: while on, text copied anywhere lands in the word
// field.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;

namespace zorvek::window {

class ClipboardWatch : public QObject {
  Q_OBJECT

 public:
  ClipboardWatch(QPushButton* btn_clipboard, QLineEdit* entry, QObject* parent = nullptr);

  void toggle_clipboard();
  void check_clipboard();
  bool clipboard_on() const { return clipboard_on_; }
  const QString& last_clipboard() const { return last_clipboard_; }

 private:
  QPointer<QPushButton> btn_clipboard_;
  QPointer<QLineEdit> entry_;
  bool clipboard_on_ = false;
  QString last_clipboard_;
};

}  // namespace zorvek::window

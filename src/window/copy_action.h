// Copying the picked word with the usual shortcut, anywhere in the window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;
class QKeyEvent;
class QLabel;
class QWidget;

namespace zorvek::window {

class WordSelection;

inline constexpr int kStatusClearMs = 1200;
inline constexpr int kStatusPreviewChars = 30;

class CopyAction : public QObject {
  Q_OBJECT

 public:
  // Watches the key presses of the whole application for those aimed at
  // `root` or a widget inside it.
  CopyAction(QWidget* root, WordSelection& selection, QLabel* status, QObject* parent = nullptr);
  ~CopyAction() override;

  // Copies CURRENT_SELECTION when there is one.
  void on_copy();
  void copy_to_clipboard(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool is_copy_key(const QKeyEvent& key) const;
  bool is_inside_root(const QObject* target) const;

  QPointer<QWidget> root_;
  WordSelection& selection_;
  QPointer<QLabel> status_;
  // A key press travels up through parents that ignore it; it must copy once.
  bool copy_queued_ = false;
};

}  // namespace zorvek::window

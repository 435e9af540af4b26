// Copying the picked word with the usual shortcut, anywhere in the window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

namespace zorvek::window {

class WordSelection;

class CopyAction : public QObject {
  Q_OBJECT

 public:
  CopyAction(QWidget* root, WordSelection& selection, QLabel* status, QObject* parent = nullptr);

  // Copies CURRENT_SELECTION when there is one.
  void on_copy();
  void copy_to_clipboard(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> root_;
  WordSelection& selection_;
  QPointer<QLabel> status_;
};

}  // namespace zorvek::window

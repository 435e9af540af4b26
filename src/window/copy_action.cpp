#include "window/copy_action.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "window/word_selection.h"

namespace zorvek::window {
namespace {

// The first `n` code points of `text`.
QString first_code_points(const QString& text, int n) {
  int units = 0;
  for (int count = 0; count < n && units < text.size(); ++count) {
    const bool pair = text.at(units).isHighSurrogate() && units + 1 < text.size() &&
                      text.at(units + 1).isLowSurrogate();
    units += pair ? 2 : 1;
  }
  return text.left(units);
}

}  // namespace

CopyAction::CopyAction(WordSelection& selection, StatusLine* status, QObject* parent)
    : QObject(parent), selection_(selection), status_(status) {}

bool CopyAction::is_copy_key(const QKeyEvent& key) const {
  if (key.key() != Qt::Key_C) return false;
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  // Control+C and Command+C: Qt names them Ctrl and Meta on one platform and
  // the other way round on macOS; both are bound everywhere.
  const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::MetaModifier;
  return (mods & chord) != 0 && (mods & ~chord) == 0;
}

bool CopyAction::see_input(QWidget* /*target*/, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !copy_queued_ &&
      is_copy_key(*static_cast<QKeyEvent*>(event))) {
    copy_queued_ = true;
    QTimer::singleShot(0, this, [this] {
      copy_queued_ = false;
      on_copy();
    });
  }
  // Never taken: the focused widget handles the key as usual.
  return false;
}

void CopyAction::on_copy() {
  const QString& text = selection_.current_selection();
  if (!text.isEmpty()) copy_to_clipboard(text);
}

void CopyAction::copy_to_clipboard(const QString& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
  QCoreApplication::processEvents();
  if (status_)
    status_->post_report(
        QStringLiteral("コピーしました: ") + first_code_points(text, kStatusPreviewChars),
        kCopiedStatusTime);
}

}  // namespace zorvek::window

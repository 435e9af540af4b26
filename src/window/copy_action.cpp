#include "window/copy_action.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include "window/word_selection.h"

namespace zorvek::window {

CopyAction::CopyAction(QWidget* root, WordSelection& selection, QLabel* status, QObject* parent)
    : QObject(parent), root_(root), selection_(selection), status_(status) {}

void CopyAction::on_copy() {}
void CopyAction::copy_to_clipboard(const QString&) {}

bool CopyAction::eventFilter(QObject* watched, QEvent* event) {
  return QObject::eventFilter(watched, event);
}

}  // namespace zorvek::window

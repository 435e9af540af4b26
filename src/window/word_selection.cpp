#include "window/word_selection.h"

#include <QEvent>
#include <QTextEdit>

#include "window/table_grid.h"

namespace zorvek::window {

WordSelection::WordSelection(TableGrid& grid, QObject* parent) : QObject(parent), grid_(grid) {}

void WordSelection::attach(QTextEdit*) {}

bool WordSelection::eventFilter(QObject* watched, QEvent* event) {
  return QObject::eventFilter(watched, event);
}

}  // namespace zorvek::window

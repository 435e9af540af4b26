/*
 * Gives the window its keyboard path to the word field and its names for assistive tools. Ctrl+L
 * focuses the field, Escape empties it, and each finished table has its cells named from the rows
 * the grid shows.
 */
#include "window/keyboard_access.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <utility>

#include "window/qt_text.h"
#include "window/table_grid.h"

namespace zorvek::window {
namespace {

// Joins the parts of a cell's name; a comma is too common inside the cells'
// own texts ("přechodník přítomný, m.") to separate them.
constexpr char16_t kNameSeparator[] = u" / ";

}  // namespace

// Row header, column header, then the cell's own text. A cell in the first row or column leaves
// out the header it would itself be, so the corner has just its own text.
QString cell_accessible_name(const lookup::ShownRows& rows, std::size_t row, std::size_t col) {
  // Named by what the cells show: a cut cell's name is cut as well.
  const auto shown = [&rows](std::size_t r, std::size_t c) {
    return to_qstring(lookup::shown_part(rows.at(r).at(c).text));
  };
  QStringList parts;
  if (col > 0) parts.append(shown(row, 0));
  if (row > 0) parts.append(shown(0, col));
  parts.append(shown(row, col));
  // Empty parts go, or the name would hold separators with nothing between them.
  parts.removeAll(QString());
  return parts.join(QString::fromUtf16(kNameSeparator));
}

KeyboardAccess::KeyboardAccess(QWidget* root, QLineEdit* entry, const TableGrid& grid, Busy busy,
                               QObject* parent)
    : QObject(parent), entry_(entry), grid_(grid), busy_(std::move(busy)) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), root);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, &KeyboardAccess::focus_entry);
  entry->installEventFilter(this);
  connect(&grid, &TableGrid::table_finished, this, &KeyboardAccess::name_cells);
}

void KeyboardAccess::focus_entry() {
  if (entry_.isNull()) return;
  entry_->setFocus(Qt::ShortcutFocusReason);
  // With the old word selected, typing replaces it.
  entry_->selectAll();
}

void KeyboardAccess::name_cells() {
  const lookup::ShownRows& rows = grid_.shown_rows();
  const std::vector<QTextEdit*>& cells = grid_.cell_widgets();
  const auto columns = static_cast<std::size_t>(grid_.column_count());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The widgets lie row by row: with 3 columns, index 7 is row 2, column 1. Widgets past the
    // last shown row keep the name they had.
    const std::size_t row = i / columns;
    const std::size_t col = i % columns;
    if (row < rows.size()) cells[i]->setAccessibleName(cell_accessible_name(rows, row, col));
  }
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
  if (watched == entry_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // With a modifier held, or while busy, Escape is not taken and goes on to the field.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !(busy_ && busy_())) {
      entry_->clear();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void name_top_bar_for_accessibility(QLineEdit* entry, QPushButton* fetch_button) {
  entry->setAccessibleName(QStringLiteral("単語"));
  // Copied once, so the button's text must be set before this call.
  fetch_button->setAccessibleName(fetch_button->text());
}

}  // namespace zorvek::window

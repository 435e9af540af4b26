#include "window/table_grid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "lookup/shown_line.h"
#include "window/fonts.h"
#include "window/qt_text.h"
#include "window/table_cell.h"
#include "window/tooltip_lines.h"
#include "window/usage_note_tooltip.h"

namespace zorvek::window {

namespace {

// The tooltip of a heading cell with `notes`, at the tooltip font of the
// moment it is asked for (it follows the zoom), in lines that fit the
// cell's screen.
QString note_tooltip(const std::vector<std::string_view>& notes, const QWidget& cell) {
  const QFont font = QToolTip::font();
  return usage_note_tooltip(notes, font, readable_tooltip_width(cell, font));
}

}  // namespace

TableGrid::TableGrid(QWidget* table_frame, QObject* parent)
    : QObject(parent),
      table_frame_(table_frame),
      grid_(new QGridLayout(table_frame)),
      cell_font_(make_font(CELL_FONT)) {
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(0);
  // The grid keeps its natural size in the top-left corner of the area.
  grid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

void TableGrid::render_table(const analysis::TableRows& rows, std::string_view highlight_word) {
  show_rows(lookup::shown_table(rows, highlight_word));
}

void TableGrid::show_rows(lookup::ShownRows rows) {
  draw(std::make_shared<const lookup::ShownRows>(std::move(rows)));
}

void TableGrid::show_rows(std::shared_ptr<const lookup::ShownRows> rows) {
  draw(rows ? std::move(rows) : std::make_shared<const lookup::ShownRows>());
}

const lookup::ShownRows& TableGrid::shown_rows() const {
  static const lookup::ShownRows kNoRows;
  return shown_ ? *shown_ : kNoRows;
}

void TableGrid::redraw() {
  if (shown_rows().empty()) return;
  // The rows stay alive while the cells that show them are cleared.
  draw(shown_);
}

void TableGrid::draw(std::shared_ptr<const lookup::ShownRows> shown) {
  clear_table_frame();
  // Every row has as many cells as the first (the usual table: MAX_COLS).
  const std::size_t columns = shown->empty() ? MAX_COLS : shown->front().size();
  col_widgets_.resize(std::clamp<std::size_t>(columns, MAX_COLS, kWholeMaxCols));
  emit table_started();
  shown_ = std::move(shown);
  const lookup::ShownRows& rows = *shown_;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int cells = std::min(static_cast<int>(rows[i].size()), column_count());
    for (int j = 0; j < cells; ++j)
      make_cell(static_cast<int>(i), j, rows[i][static_cast<std::size_t>(j)]);
  }
  for (int j = 0; j < column_count(); ++j)
    grid_->setColumnStretch(j, 0);
  for (int i = 0; i < grid_->rowCount(); ++i)
    grid_->setRowStretch(i, 0);
  emit table_finished();
}

void TableGrid::make_cell(int row, int col, const lookup::ShownCell& shown) {
  auto* cell = new TableCell(cell_font_, table_frame_);
  cell->set_width_chars(col_widths_[col]);
  grid_->addWidget(cell, row, col);
  // Shown now rather than by the layout later, so that the window, which
  // takes its size right after the table is made, counts the cell. Shown
  // while still empty: showing lays the document out once more.
  cell->show();
  // Carry out the pending layout so that the cell stands at its real width.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

  // A hostile page's megabyte cell is cut: only the shown part is laid out,
  // and nothing in it reorders what the cell shows.
  const std::string shown_text = lookup::shown_cell_text(shown.text);
  fill(cell, to_qstring(shown_text), shown);

  if (lookup::_is_male_participle_header(shown_text, col)) {
    cell->set_height_lines(2);
  } else if (const int lines = cell->count_display_lines(); lines > 0) {
    cell->set_height_lines(lines);
  } else {
    cell->set_estimated_height_lines(lookup::estimated_cell_lines(shown_text, col_widths_[col]));
  }

  if (!shown.notes.empty()) {
    // The notes are the program's own texts, alive for the whole run.
    cell->set_tooltip_maker([notes = shown.notes, cell] { return note_tooltip(notes, *cell); });
  }

  emit cell_made(cell, shown);
  cell->make_view_only();
  cell_widgets_.push_back(cell);
  col_widgets_[col].push_back(cell);
}

void TableGrid::fill(QTextEdit* cell, const QString& text, const lookup::ShownCell& shown) {
  // The document lays itself out when the outermost edit ends: the text and
  // the marks that cell_filled puts on it are laid out once, together. Marks
  // put on a laid-out text would lay a long cell out all over again.
  QTextCursor edit(cell->document());
  edit.beginEditBlock();
  cell->setPlainText(text);
  emit cell_filled(cell, shown);
  edit.endEditBlock();
}

const lookup::ShownCell* TableGrid::shown_cell(std::size_t index) const {
  const lookup::ShownRows& rows = shown_rows();
  const auto columns = static_cast<std::size_t>(column_count());
  if (index >= cell_widgets_.size() || index / columns >= rows.size()) return nullptr;
  const auto& row = rows[index / columns];
  return index % columns < row.size() ? &row[index % columns] : nullptr;
}

void TableGrid::clear_table_frame() {
  shown_.reset();
  cell_widgets_.clear();
  col_widgets_.assign(MAX_COLS, {});
  // Everything the grid holds goes, also a cell that a failed render_table
  // made but did not list.
  while (grid_->count() > 0) {
    std::unique_ptr<QLayoutItem> item(grid_->takeAt(0));
    std::unique_ptr<QWidget> widget(item->widget());
  }
  // takeAt() leaves the layout's measures as they were: the emptied area
  // would keep asking for the old table's size.
  grid_->invalidate();
}

void TableGrid::set_col_width(int col, int chars) {
  if (col < 0 || col >= kWholeMaxCols) return;
  col_widths_[col] = chars;
  if (col >= column_count()) return;
  for (QTextEdit* cell : col_widgets_[col]) {
    if (auto* table_cell = qobject_cast<TableCell*>(cell)) table_cell->set_width_chars(chars);
  }
}

int TableGrid::cell_height_lines(const QTextEdit* cell) {
  const auto* table_cell = qobject_cast<const TableCell*>(cell);
  return table_cell != nullptr ? table_cell->height_lines() : 0;
}

}  // namespace zorvek::window

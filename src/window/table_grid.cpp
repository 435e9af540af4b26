#include "window/table_grid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "lookup/text.h"
#include "unicode/unicode.h"
#include "window/fonts.h"
#include "window/table_cell.h"

namespace zorvek::window {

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

void TableGrid::render_table(const lookup::TableRows& rows, const std::string& query_word) {
  clear_table_frame();
  if (rebuild_grips) rebuild_grips();
  if (rows.empty()) return;

  const std::size_t kept = std::min(rows.size(), static_cast<std::size_t>(MAX_ROWS));
  std::vector<std::vector<std::string>> prepared;
  prepared.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    std::vector<std::string> cols = pad_cols(rows[i]);
    for (std::string& text : cols)
      text = lookup::convert_cz_terms(lookup::_normalize_spaces(text));
    prepared.push_back(std::move(cols));
  }

  const QString highlight_word =
      prepare_highlight_word ? prepare_highlight_word(query_word) : QString();

  for (std::size_t i = 0; i < prepared.size(); ++i) {
    for (int j = 0; j < MAX_COLS; ++j) {
      make_cell(static_cast<int>(i), j, QString::fromStdString(prepared[i][j]), highlight_word);
    }
  }

  for (int j = 0; j < MAX_COLS; ++j)
    grid_->setColumnStretch(j, 0);
  for (int i = 0; i < grid_->rowCount(); ++i)
    grid_->setRowStretch(i, 0);
}

void TableGrid::make_cell(int row, int col, const QString& prepared_text,
                          const QString& highlight_word) {
  auto* cell = new TableCell(cell_font_, table_frame_);
  cell->set_width_chars(col_widths_[col]);
  cell->setPlainText(prepared_text);
  grid_->addWidget(cell, row, col);
  // Carry out the pending layout so that the cell stands at its real width.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

  const std::string text = prepared_text.toStdString();
  if (_is_male_participle_header(text, col)) {
    cell->set_height_lines(2);
  } else if (const int lines = cell->count_display_lines(); lines > 0) {
    cell->set_height_lines(lines);
  } else {
    cell->set_estimated_height_lines(estimated_cell_lines(text, col_widths_[col]));
  }

  if (set_up_cell) set_up_cell(cell, prepared_text, highlight_word);
  cell->setReadOnly(true);
  cell_widgets_.push_back(cell);
  col_widgets_[col].push_back(cell);
}

void TableGrid::clear_table_frame() {
  cell_widgets_.clear();
  for (auto& column : col_widgets_)
    column.clear();
  // Everything the grid holds goes, also a cell that a failed render_table
  // made but did not list.
  while (grid_->count() > 0) {
    std::unique_ptr<QLayoutItem> item(grid_->takeAt(0));
    std::unique_ptr<QWidget> widget(item->widget());
  }
}

void TableGrid::set_cell_width_chars(QTextEdit* cell, int chars) const {
  if (auto* table_cell = qobject_cast<TableCell*>(cell)) {
    table_cell->set_width_chars(chars);
    return;
  }
  cell->setFixedWidth(width_for_chars(*cell, chars));
}

int TableGrid::cell_height_lines(const QTextEdit* cell) {
  const auto* table_cell = qobject_cast<const TableCell*>(cell);
  return table_cell != nullptr ? table_cell->height_lines() : 0;
}

std::vector<std::string> pad_cols(const std::vector<std::string>& cols, int n) {
  std::vector<std::string> out(
      cols.begin(), cols.begin() + std::min<std::ptrdiff_t>(std::ssize(cols), std::max(0, n)));
  out.resize(static_cast<std::size_t>(std::max(0, n)));
  return out;
}

int estimated_cell_lines(const std::string& prepared_text, int col_width_chars) {
  const auto chars = unicode::code_point_count(lookup::_normalize_spaces(prepared_text));
  const auto lines =
      static_cast<int>(chars / static_cast<std::size_t>(std::max(1, col_width_chars))) + 1;
  return std::max(1, lines);
}

bool _is_male_participle_header(const std::string& cell_text, int col_index) {
  if (col_index != 0) return false;
  const std::string text = unicode::to_lower(lookup::_normalize_spaces(cell_text));
  const bool transgressive_masculine =
      text.find("přechodník") != std::string::npos && text.find("m.") != std::string::npos;
  return transgressive_masculine || text.find("副動詞現在男性形") != std::string::npos;
}

}  // namespace zorvek::window

// The table area: a grid of at most MAX_ROWS x MAX_COLS read-only text cells.
//
// Contract shared by the window's feature units: the grid owns the cells and
// the column widths; the grips, the highlight and the selection reach them
// through the accessors and hooks below.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "lookup/types.h"

class QTextEdit;
class QWidget;
class QGridLayout;

namespace zorvek::window {

inline constexpr int MAX_ROWS = 10;
inline constexpr int MAX_COLS = 3;

class TableGrid : public QObject {
  Q_OBJECT

 public:
  // `table_frame` is the (empty) table area that the grid fills.
  explicit TableGrid(QWidget* table_frame, QObject* parent = nullptr);

  void render_table(const lookup::TableRows& rows, const std::string& query_word);
  void clear_table_frame();

  // CELL_FONT, the column widths in characters (COL_WIDTHS) and the cells on show.
  const QFont& cell_font() const { return cell_font_; }
  std::array<int, MAX_COLS>& col_widths() { return col_widths_; }
  const std::vector<QTextEdit*>& cell_widgets() const { return cell_widgets_; }
  const std::array<std::vector<QTextEdit*>, MAX_COLS>& col_widgets() const { return col_widgets_; }

  // Gives `cell` the width of `chars` characters of the cell font.
  void set_cell_width_chars(QTextEdit* cell, int chars) const;

  // Display lines given to a cell (its height), or 0 for a widget that is not
  // a cell of this grid.
  static int cell_height_lines(const QTextEdit* cell);

  // Hooks for the features that attach to render_table. Each may be empty.
  // Called at the start of every render_table, right after the area is emptied.
  std::function<void()> rebuild_grips;
  // Called once per render_table, before any cell is made, with the word of
  // the last word lookup and the query word given to render_table; returns
  // the word to mark.
  std::function<QString(const std::string& query_word)> prepare_highlight_word;
  // Called for each new cell after its height is set and before it is made
  // read-only and listed.
  std::function<void(QTextEdit* cell, const QString& prepared_text, const QString& highlight_word)>
      set_up_cell;

 private:
  void make_cell(int row, int col, const QString& prepared_text, const QString& highlight_word);

  QWidget* table_frame_;
  QGridLayout* grid_;
  QFont cell_font_;
  std::array<int, MAX_COLS> col_widths_{20, 20, 20};
  std::vector<QTextEdit*> cell_widgets_;
  std::array<std::vector<QTextEdit*>, MAX_COLS> col_widgets_;
};

// Pads `cols` with empty texts to `n` entries, or cuts it to its first `n`.
std::vector<std::string> pad_cols(const std::vector<std::string>& cols, int n = MAX_COLS);
bool _is_male_participle_header(const std::string& cell_text, int col_index);
// The height in lines of a cell whose text layout could not be measured: the
// characters of its normalised prepared text spread over lines of the
// column's width, plus one, at least one.
int estimated_cell_lines(const std::string& prepared_text, int col_width_chars);

}  // namespace zorvek::window

// The table area: a grid of read-only text cells, at most MAX_ROWS x MAX_COLS
// as usual, and up to kWholeMaxRows x kWholeMaxCols for the whole table.
//
// The grid owns the cells and the column widths (COL_WIDTHS). It announces
// what happens through signals, so that the grips, the highlight and the
// selection attach to it, and takes width changes through set_col_width.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QTextEdit>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "lookup/shown_table.h"
#include "lookup/types.h"

class QWidget;
class QGridLayout;

namespace zorvek::window {

using lookup::kWholeMaxCols;
using lookup::MAX_COLS;
using lookup::MAX_ROWS;

// A column's width in characters until a grip changes it.
inline constexpr int kDefaultColChars = 20;

class TableGrid : public QObject {
  Q_OBJECT

 public:
  // `table_frame` is the (empty) table area that the grid fills.
  explicit TableGrid(QWidget* table_frame, QObject* parent = nullptr);

  // Empties the area and shows the first rows of `rows`, each cell prepared
  // and `highlight_word` (already normalised) found in it.
  void render_table(const analysis::TableRows& rows, std::string_view highlight_word);
  // The same for rows already prepared (by the lookup, or kept by the history).
  void show_rows(lookup::ShownRows rows);
  // The same for rows prepared on the lookup's worker: the grid shares them
  // rather than copying a hostile page's megabytes of cell text on this
  // thread.
  void show_rows(std::shared_ptr<const lookup::ShownRows> rows);
  void clear_table_frame();

  // The table on show, as drawn (empty when the area is empty).
  const lookup::ShownRows& shown_rows() const;
  // Draws the table on show again, with the present cell font and widths.
  void redraw();
  // Sets CELL_FONT at another size, for redraw() and every later table.
  void set_cell_font(const QFont& font) { cell_font_ = font; }

  // Sets the width of column `col` in characters, for the cells on show and
  // every later table.
  void set_col_width(int col, int chars);
  int col_width(int col) const { return col_widths_.at(static_cast<std::size_t>(col)); }

  // CELL_FONT and the cells on show, in row order and by column. There are
  // always at least MAX_COLS column lists, empty while no table is on show.
  const QFont& cell_font() const { return cell_font_; }
  const std::vector<QTextEdit*>& cell_widgets() const { return cell_widgets_; }
  const std::vector<std::vector<QTextEdit*>>& col_widgets() const { return col_widgets_; }
  // The columns of the table being drawn or on show: MAX_COLS for the usual
  // table and for none, more for a wide table shown whole.
  int column_count() const { return static_cast<int>(col_widgets_.size()); }
  // The prepared cell that `cell_widgets()[index]` shows, or null.
  const lookup::ShownCell* shown_cell(std::size_t index) const;

  // The table area the grid fills from its top-left corner.
  QWidget* table_frame() const { return table_frame_; }

  // Display lines given to a cell (its height), or 0 for a widget that is not
  // a cell of this grid.
  static int cell_height_lines(const QTextEdit* cell);

 signals:
  // At the start of every render_table, right after the area is emptied;
  // column_count() already tells the new table's columns.
  void table_started();
  // For each new cell right after its text is set, while the edit that sets
  // it is still open: marks put on the text now are laid out together with
  // it, at no layout of their own. The cell shows `shown.text`.
  void cell_filled(QTextEdit* cell, const lookup::ShownCell& shown);
  // For each new cell once its size is set, before it is made read-only and
  // listed. The cell shows `shown.text`.
  void cell_made(QTextEdit* cell, const lookup::ShownCell& shown);
  // Once every cell of a table is made and listed.
  void table_finished();

 private:
  void draw(std::shared_ptr<const lookup::ShownRows> shown);
  void make_cell(int row, int col, const lookup::ShownCell& shown);
  // Sets `cell`'s text and lets cell_filled mark it, in one edit.
  void fill(QTextEdit* cell, const QString& text, const lookup::ShownCell& shown);

  QWidget* table_frame_;
  QGridLayout* grid_;
  QFont cell_font_;
  // Every column that a table can have keeps its own width for the run.
  std::array<int, kWholeMaxCols> col_widths_ = [] {
    std::array<int, kWholeMaxCols> widths{};
    widths.fill(kDefaultColChars);
    return widths;
  }();
  std::vector<QTextEdit*> cell_widgets_;
  std::vector<std::vector<QTextEdit*>> col_widgets_ =
      std::vector<std::vector<QTextEdit*>>(MAX_COLS);
  // Null while the area is empty.
  std::shared_ptr<const lookup::ShownRows> shown_;
};

}  // namespace zorvek::window

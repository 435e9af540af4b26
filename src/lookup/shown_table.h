// The table as zorvek shows it, in the window and on the terminal alike: the
// first MAX_ROWS rows and MAX_COLS columns of the extracted table (or, when
// the learner asks for the whole table, every row and column within a
// bound), each cell glossed, with the spans where the looked-up word stands.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/text.h"
#include "lookup/types.h"

namespace zorvek::lookup {

inline constexpr int MAX_ROWS = 10;
inline constexpr int MAX_COLS = 3;

// A cell lays out and marks at most this many characters (code points) of
// its text, and "…" ends the cut. Handbook cells hold a few dozen
// characters; only a hostile page comes near the bound, and laying out or
// marking megabytes of text would freeze the window: 30 cells of 1,000
// characters in narrow columns already take tens of milliseconds to lay out.
inline constexpr std::size_t kMaxShownCellChars = 1000;

// Which part of a table is shown: the usual first MAX_ROWS x MAX_COLS, or the
// whole table (全体).
enum class TableView { usual, whole };

// The whole table is drawn up to this many rows and columns. A verb's table
// has about a dozen rows of three cells; the bound only keeps a hostile
// table (thousands of rows, or rows of thousands of cells) from making
// thousands of widgets.
inline constexpr int kWholeMaxRows = 60;
inline constexpr int kWholeMaxCols = 12;
// In the whole view, a cell outside the usual MAX_ROWS x MAX_COLS is prepared
// from at most this many characters of its text: enough for what a cell shows
// (kMaxShownCellChars) even when spaces collapse, while a hostile table whose
// cells each hold the rest of the page costs its bound, not cells x page.
// Within the usual part every cell is prepared whole, as in the usual view.
inline constexpr std::size_t kMaxWholeSourceChars = 4 * kMaxShownCellChars;

struct ShownCell {
  // convert_cz_terms(_normalize_spaces(raw cell text)), whole: what the
  // copies take.
  std::string text;
  // Where the highlight word stands within the part of the cell on show
  // (shown_part), as code-point spans of _normalize_spaces(text); never
  // empty spans.
  std::vector<analysis::CodePointSpan> highlights;
  // For a heading cell (first row or first column): the usage notes of the
  // grammar terms glossed in it, in glossing order; else empty.
  std::vector<std::string_view> notes = {};
};

// Rows of equal length: MAX_COLS cells in the usual view, shown_col_count()
// in the whole view.
using ShownRows = std::vector<std::vector<ShownCell>>;

// Cuts `rows` to the part that `view` shows, pads short rows with empty
// cells, prepares each cell's text, notes the headings' terms and finds
// `highlight_word` (already normalised, see highlight_word()) in it. The
// whole view's first MAX_ROWS rows and MAX_COLS columns are the usual view.
// Raising `stop` ends the work early; the result is then empty.
ShownRows shown_table(const analysis::TableRows& rows, std::string_view highlight_word,
                      TableView view = TableView::usual, html::StopFlag stop = {});

// The columns `view` draws of `rows`: MAX_COLS in the usual view; in the
// whole view the widest of the first kWholeMaxRows rows, at least MAX_COLS
// and at most kWholeMaxCols.
int shown_col_count(const analysis::TableRows& rows, TableView view);
// What the whole view leaves out of `rows`.
HiddenPart hidden_part(const analysis::TableRows& rows);
// The note that counts what the whole view leaves out ("全体表示：ほか 3 行・2
// 列は省略しました"); empty when nothing is left out.
std::string hidden_part_note(const HiddenPart& hidden);

// The usual view's part of rows shown whole: their first MAX_ROWS rows and
// MAX_COLS cells, which are exactly what the usual view shows.
ShownRows usual_part(const ShownRows& whole);

// Both views of a table and what the whole one leaves out. The whole view is
// prepared once and the usual view taken from it: the same rows, shared,
// when the table fits the usual view. Raising `stop` ends the work early;
// the views are then empty.
struct TableViews {
  std::shared_ptr<const ShownRows> usual;
  std::shared_ptr<const ShownRows> whole;
  HiddenPart hidden;
};
TableViews table_views(const analysis::TableRows& rows, std::string_view highlight_word,
                       html::StopFlag stop = {});

// What a cell shows of its `text`: all of it, or its first
// kMaxShownCellChars code points followed by "…".
std::string shown_part(std::string_view text);
// The rest of `text` beyond the first kMaxShownCellChars code points (empty
// when shown_part() shows it all).
std::string_view cut_off_part(std::string_view text);

// `rows` with every cell's text cut down to its shown_part(), for keeping a
// table to show again without holding more than is on show. Showing the
// result again shows the same.
ShownRows bounded_rows(const ShownRows& rows);

// The cells' texts alone, row by row.
std::vector<std::vector<std::string>> shown_texts(const ShownRows& rows);

// The most a copy of the whole table puts on the clipboard as text (and as
// much again as HTML): far more than any handbook table, while a hostile
// table's megabyte cells would stall the window and every program that
// reads the clipboard.
inline constexpr std::size_t kMaxCopiedTableBytes = std::size_t{1} << 20;

// The cells' texts for a copy of the whole table: whole, or, when together
// they pass kMaxCopiedTableBytes, each as it is shown (shown_part()), which
// `cut` then says.
struct CopiedTable {
  std::vector<std::vector<std::string>> texts;
  bool cut = false;
};
CopiedTable copied_table(const ShownRows& rows);

// Pads `cols` with empty texts to `n` entries, or cuts it to its first `n`.
std::vector<std::string> pad_cols(const std::vector<std::string>& cols, int n = MAX_COLS);

// Whether a first-column cell is the masculine present transgressive header,
// which the grid always gives two lines.
bool _is_male_participle_header(std::string_view cell_text, int col_index);

// The height in lines of a cell whose text layout could not be measured: the
// characters of its normalised prepared text spread over lines of the
// column's width, plus one, at least one.
int estimated_cell_lines(std::string_view prepared_text, int col_width_chars);

}  // namespace zorvek::lookup

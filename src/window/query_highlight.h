// Marks the word the user looked up wherever it stands in a table cell.
#pragma once

#include <cstddef>

#include "lookup/shown_table.h"

class QTextEdit;

namespace zorvek::window {

// A cell marks at most this many places, the first ones. Each mark splits
// the text into runs that are shaped one by one: 27 cells of 1,000
// characters made of the word alone took 35 ms more to lay out with every
// place marked than with 20 a cell. A handbook cell holds the word once or
// twice.
inline constexpr std::size_t kMaxCellMarks = 20;

// Marks in "gold" ("queryhl") the spans of `shown.highlights` in the cell
// that shows `shown.text`, the first kMaxCellMarks of them.
void set_up_query_highlight(QTextEdit* cell, const lookup::ShownCell& shown);

}  // namespace zorvek::window

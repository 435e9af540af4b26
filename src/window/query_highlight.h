// Marks the word the user looked up wherever it stands in a table cell.
#pragma once

#include "lookup/shown_table.h"

class QTextEdit;

namespace zorvek::window {

// Marks in "gold" ("queryhl") the spans of `shown.highlights` in the cell
// that shows `shown.text`.
void set_up_query_highlight(QTextEdit* cell, const lookup::ShownCell& shown);

}  // namespace zorvek::window

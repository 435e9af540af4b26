// The shown table drawn for a terminal, the looked-up word marked.
#pragma once

#include <ostream>
#include <string>

#include "lookup/shown_table.h"

namespace zorvek::cli {

// Columns a terminal gives `c`: 2 for East Asian wide and full-width
// characters, 0 for combining marks and invisible format characters, else 1.
int display_width(char32_t c);

// The shown table as lines of text, columns aligned by display width and
// separated by two spaces; a column is at most 200 wide, so a wider cell
// overflows it instead of widening every row. Line breaks and other control characters inside a
// cell are shown as spaces, so every cell stays on one line; characters that
// reorder or hide text (reorders_or_hides) as U+FFFD. With `colour`,
// highlighted spans are bold gold (ANSI 256-colour 220).
std::string render_table_text(const lookup::ShownRows& table, bool colour);
// The same written to `out` as it is made, with no copy of the whole.
void write_table_text(const lookup::ShownRows& table, bool colour, std::ostream& out);

}  // namespace zorvek::cli

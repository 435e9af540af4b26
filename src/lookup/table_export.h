// The shown table as text for other programs: tab-separated for a terminal or
// a spreadsheet, and an HTML table for editors that paste tables (Anki,
// LibreOffice, Numbers).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvek::lookup {

// Both forms take the cells as drawn (UTF-8), row by row, and give each cell
// on one line: a tab, a line break (CR, LF, U+0085, U+2028, U+2029) or any
// other control character inside a cell becomes one space, and an ill-formed
// UTF-8 sequence becomes U+FFFD. No other quoting is done, so a cell never
// splits and every row keeps its number of fields.

// One line per row, ending in "\n"; the cells separated by one tab each.
// No rows give the empty string.
std::string table_as_tsv(const std::vector<std::vector<std::string>>& cells);

// "<table>", then one "<tr>" line per row of "<td>" cells, then "</table>",
// each line ending in "\n"; &, <, >, " and ' in the text are written as
// character references.
std::string table_as_html(const std::vector<std::vector<std::string>>& cells);

// `text` with &, <, >, " and ' written as character references, for text
// placed in HTML.
std::string html_escaped(std::string_view text);

}  // namespace zorvek::lookup

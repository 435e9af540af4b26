// Page text that the window shows on a line of its own (the base form, the
// gender, a choice button's label), made as bounded and as inert as a cell.
#pragma once

#include <string>
#include <string_view>

namespace zorvek::lookup {

// `page_text` cut like a cell (its first kMaxShownCellChars code points and
// "…"), without the characters that reorder text: the bidi embeddings,
// overrides, isolates and marks. A line shows page text beside Japanese
// text of zorvek's own ("原形（分綴）：", a gender's name), and a page's
// U+202E would otherwise turn that round too. Handbook text holds none of
// them, so what a real page shows is unchanged.
std::string shown_line(std::string_view page_text);

// What a table cell shows of its `text`: shown_part(), with every bidi
// control drawn as U+2060 WORD JOINER, which shows as nothing and reorders
// nothing. One character for one, so positions in the cut text stay
// positions in the cell. A page's U+202E would otherwise show "anež" as
// "žena" in the cell, while the copy and the speech take "anež".
std::string shown_cell_text(std::string_view text);

}  // namespace zorvek::lookup

// The rules of the self-test over a shown table: which cells are asked, which
// forms a cell accepts, and whether a typed answer is one of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvek::lookup {

// Whether the cell at `row`, `col` of a shown table holds forms to be asked:
// the first row and the first column are headings, and a cell that
// drill_forms finds no form in (empty, or separators alone) asks nothing.
bool is_drill_cell(int row, int col, std::string_view cell_text);

// The forms a cell accepts: its text split at commas and at slashes (the
// handbook writes alternatives either way), each trimmed of white space,
// empty pieces left out.
std::vector<std::string> drill_forms(std::string_view cell_text);

// Whether `answer`, trimmed of white space, is exactly one of the cell's
// forms: diacritics and case as written. Both sides are compared in Unicode
// normalisation form C, so a letter typed as base letter plus combining mark
// counts as the same letter.
bool is_right_answer(std::string_view cell_text, std::string_view answer);

}  // namespace zorvek::lookup

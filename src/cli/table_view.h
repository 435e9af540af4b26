// The table as zorvek shows it, for a terminal: the first 10 rows and 3
// columns, each cell glossed, the looked-up word marked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/text.h"
#include "lookup/types.h"

namespace zorvek::cli {

inline constexpr std::size_t kShownRows = 10;
inline constexpr std::size_t kShownColumns = 3;

struct PreparedTable {
  // Rows of exactly kShownColumns cells, each convert_cz_terms(_normalize_spaces(text)).
  std::vector<std::vector<std::string>> cells;
  // Per cell, the code-point spans of the highlight word in it.
  std::vector<std::vector<std::vector<lookup::CodePointSpan>>> highlights;
};

// Cuts `rows` to the shown part, pads short rows with empty cells, prepares
// each cell's text and finds `highlight_word` (already normalised) in it as
// the window does.
PreparedTable prepare_table(const lookup::TableRows& rows, std::string_view highlight_word);

// Columns a terminal gives `c`: 2 for East Asian wide and full-width
// characters, 0 for combining marks and invisible format characters, else 1.
int display_width(char32_t c);

// The prepared table as lines of text, columns aligned by display width and
// separated by two spaces. Line breaks and other control characters inside a
// cell are shown as spaces, so every cell stays on one line. With `colour`,
// highlighted spans are bold gold (ANSI 256-colour 220).
std::string render_table_text(const PreparedTable& table, bool colour);

}  // namespace zorvek::cli

/*
 * Turns an extracted table into bounded rows of prepared cells, and derives views, copies and
 * notes from them. shown_table() glosses each cell and finds the highlight word through
 * shown_cell(). table_views() runs it once, for the whole view, and takes the usual view from that
 * result. A ShownCell keeps its prepared text uncut; shown_part() makes the cut later, so that
 * display and stored rows agree on where a text ends.
 */
#include "lookup/shown_table.h"

#include <algorithm>

#include "analysis/usage_notes.h"
#include "lookup/messages.h"
#include "unicode/unicode.h"

namespace zorvek::lookup {

namespace {

constexpr std::string_view kCutMark = "…";

ShownCell shown_cell(std::string_view raw, std::string_view highlight_word, bool heading,
                     html::StopFlag stop) {
  analysis::GlossedText glossed = analysis::gloss_cell(raw, stop);
  // Only the text is moved out of glossed here; its rules are still read on the next line.
  ShownCell cell{std::move(glossed.text), {}, {}};
  if (heading) cell.notes = analysis::usage_notes_for(glossed.rules);
  // Only the shown part is searched, and one character beyond it, which
  // decides whether a word that ends the shown part stands whole.
  const std::string_view searched(cell.text.data(),
                                  unicode::prefix_bytes(cell.text, kMaxShownCellChars + 1));
  cell.highlights =
      analysis::find_whole_word_occurrences(analysis::_normalize_spaces(searched), highlight_word);
  // The extra character served only as context for the word test. With the bound of 1000, a span
  // ending at 1000 stays and one ending at 1001 goes, so no highlight reaches past the text on
  // show.
  std::erase_if(cell.highlights, [](const analysis::CodePointSpan& span) {
    return span.begin >= span.end || span.end > kMaxShownCellChars;
  });
  return cell;
}

// The part of a cell's text that the whole view prepares outside the usual
// part: the first kMaxWholeSourceChars characters.
std::string_view whole_view_source(std::string_view raw) {
  // prefix_bytes() turns a count of code points into a length in bytes, so the cut never splits a
  // UTF-8 sequence. The result is a view into `raw`, not a copy.
  return raw.substr(0, unicode::prefix_bytes(raw, kMaxWholeSourceChars));
}

}  // namespace

ShownRows shown_table(const analysis::TableRows& rows, std::string_view highlight_word,
                      TableView view, html::StopFlag stop) {
  const bool whole = view == TableView::whole;
  const std::size_t max_rows = static_cast<std::size_t>(whole ? kWholeMaxRows : MAX_ROWS);
  const std::size_t kept = std::min(rows.size(), max_rows);
  const int cols = shown_col_count(rows, view);
  ShownRows shown;
  shown.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    auto& cells = shown.emplace_back();
    cells.reserve(static_cast<std::size_t>(cols));
    // The cells are read where they lie: a hostile page's cell can be as big
    // as the page, and each copy of it would count against the bound.
    for (std::size_t col = 0; col < static_cast<std::size_t>(cols); ++col) {
      const std::string_view cell =
          col < rows[i].size() ? std::string_view(rows[i][col]) : std::string_view();
      // The position decides, not the view: the cell at row 9, column 2 is prepared from its full
      // text in both views, while row 10, column 0 is prepared from a prefix. usual_part() relies
      // on this to give the same cells as a usual view made directly.
      const bool usual_part = i < MAX_ROWS && col < MAX_COLS;
      const std::string_view raw = usual_part ? cell : whole_view_source(cell);
      cells.push_back(shown_cell(raw, highlight_word, i == 0 || col == 0, stop));
      // The flag is tested after each cell, and rows already finished are thrown away, so a caller
      // never gets a table that is only partly prepared.
      if (stop.raised()) return {};
    }
  }
  return shown;
}

int shown_col_count(const analysis::TableRows& rows, TableView view) {
  if (view == TableView::usual) return MAX_COLS;
  std::size_t widest = 0;
  const std::size_t kept = std::min(rows.size(), static_cast<std::size_t>(kWholeMaxRows));
  for (std::size_t i = 0; i < kept; ++i)
    widest = std::max(widest, rows[i].size());
  // The width is capped before it is narrowed to int, so a huge row cannot overflow the cast.
  // Widest rows of 2, 7 and 40 cells give 3, 7 and 12 columns.
  return std::clamp(static_cast<int>(std::min<std::size_t>(widest, kWholeMaxCols)), MAX_COLS,
                    kWholeMaxCols);
}

HiddenPart hidden_part(const analysis::TableRows& rows) {
  HiddenPart hidden;
  if (rows.size() > static_cast<std::size_t>(kWholeMaxRows))
    hidden.rows = rows.size() - static_cast<std::size_t>(kWholeMaxRows);
  // Columns are counted only in rows that the whole view draws; a wide row beyond them is already
  // counted in hidden.rows. For example, 63 rows leave 3 hidden, and a row of 14 cells among the
  // first 60 adds 2 hidden columns.
  const std::size_t kept = std::min(rows.size(), static_cast<std::size_t>(kWholeMaxRows));
  for (std::size_t i = 0; i < kept; ++i) {
    if (rows[i].size() > static_cast<std::size_t>(kWholeMaxCols))
      hidden.cols = std::max(hidden.cols, rows[i].size() - static_cast<std::size_t>(kWholeMaxCols));
  }
  return hidden;
}

std::string hidden_part_note(const HiddenPart& hidden) {
  if (hidden.empty()) return {};
  std::string note(messages::kHiddenPartPrefix);
  if (hidden.rows > 0) note += std::to_string(hidden.rows) + " 行";
  if (hidden.rows > 0 && hidden.cols > 0) note += "・";
  if (hidden.cols > 0) note += std::to_string(hidden.cols) + " 列";
  return note + std::string(messages::kHiddenPartSuffix);
}

ShownRows usual_part(const ShownRows& whole) {
  ShownRows usual;
  const std::size_t kept = std::min(whole.size(), static_cast<std::size_t>(MAX_ROWS));
  usual.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    auto& cells = usual.emplace_back();
    const std::size_t cols = std::min(whole[i].size(), static_cast<std::size_t>(MAX_COLS));
    cells.assign(whole[i].begin(), whole[i].begin() + static_cast<std::ptrdiff_t>(cols));
    // Rows from shown_table() have at least MAX_COLS cells already; for narrower rows this adds
    // empty cells, so the result keeps its fixed width.
    cells.resize(MAX_COLS);
  }
  return usual;
}

std::string shown_part(std::string_view text) {
  const std::size_t kept = unicode::prefix_bytes(text, kMaxShownCellChars);
  // A text of up to 1000 code points comes back unchanged, so the mark appears only after a real
  // cut. A cut text is then 1001 code points long.
  if (kept == text.size()) return std::string(text);
  return std::string(text.substr(0, kept)) + std::string(kCutMark);
}

std::string_view cut_off_part(std::string_view text) {
  // The bound is the same as in shown_part(), so the two parts meet without gap or overlap. The
  // view points into `text`, which must outlive it.
  return text.substr(unicode::prefix_bytes(text, kMaxShownCellChars));
}

ShownRows bounded_rows(const ShownRows& rows) {
  ShownRows bounded;
  bounded.reserve(rows.size());
  for (const auto& row : rows) {
    auto& cells = bounded.emplace_back();
    cells.reserve(row.size());
    // The highlights can be copied as they are, since shown_cell() keeps none past the bound.
    // Bounding twice changes nothing: a cut text of 1001 code points loses its mark and gets it
    // back.
    for (const ShownCell& cell : row)
      cells.push_back({shown_part(cell.text), cell.highlights, cell.notes});
  }
  return bounded;
}

CopiedTable copied_table(const ShownRows& rows) {
  // The sum is in UTF-8 bytes, not characters, and is taken before any text is copied. A total of
  // exactly 1,048,576 bytes is still copied whole; one byte more sends every cell through
  // shown_part(), which changes only the long ones.
  std::size_t total = 0;
  for (const auto& row : rows) {
    for (const ShownCell& cell : row)
      total += cell.text.size();
  }
  if (total <= kMaxCopiedTableBytes) return {shown_texts(rows), false};
  CopiedTable copied{{}, true};
  copied.texts.reserve(rows.size());
  for (const auto& row : rows) {
    auto& texts = copied.texts.emplace_back();
    for (const ShownCell& cell : row)
      texts.push_back(shown_part(cell.text));
  }
  return copied;
}

TableViews table_views(const analysis::TableRows& rows, std::string_view highlight_word,
                       html::StopFlag stop) {
  auto whole =
      std::make_shared<const ShownRows>(shown_table(rows, highlight_word, TableView::whole, stop));
  // All rows have equal length, so the first one speaks for the table. When the table fits, both
  // pointers share one object. A raised stop leaves `whole` empty, which also counts as fitting.
  const bool fits = whole->size() <= static_cast<std::size_t>(MAX_ROWS) &&
                    (whole->empty() || whole->front().size() == static_cast<std::size_t>(MAX_COLS));
  auto usual = fits ? whole : std::make_shared<const ShownRows>(usual_part(*whole));
  // The counts must come from the source rows, because `whole` has already been cut to its bounds.
  return {std::move(usual), std::move(whole), hidden_part(rows)};
}

std::vector<std::vector<std::string>> shown_texts(const ShownRows& rows) {
  std::vector<std::vector<std::string>> texts;
  texts.reserve(rows.size());
  for (const auto& row : rows) {
    auto& row_texts = texts.emplace_back();
    for (const ShownCell& cell : row)
      row_texts.push_back(cell.text);
  }
  return texts;
}

std::vector<std::string> pad_cols(const std::vector<std::string>& cols, int n) {
  // A negative `n` counts as 0. With n = 3, five texts are cut to the first three, and two texts
  // gain one empty text from the resize.
  std::vector<std::string> out(
      cols.begin(), cols.begin() + std::min<std::ptrdiff_t>(std::ssize(cols), std::max(0, n)));
  out.resize(static_cast<std::size_t>(std::max(0, n)));
  return out;
}

bool _is_male_participle_header(std::string_view cell_text, int col_index) {
  if (col_index != 0) return false;
  const std::string text = unicode::to_lower(analysis::_normalize_spaces(cell_text));
  // The Czech wording needs both substrings, in any order, while the Japanese term is enough by
  // itself, so the header is recognised before and after glossing.
  const bool transgressive_masculine =
      text.find("přechodník") != std::string::npos && text.find("m.") != std::string::npos;
  return transgressive_masculine || text.find("副動詞現在男性形") != std::string::npos;
}

int estimated_cell_lines(std::string_view prepared_text, int col_width_chars) {
  const auto chars = unicode::code_point_count(analysis::_normalize_spaces(prepared_text));
  // Whole division plus one: at a width of 10, 25 characters give 3 lines, 20 also give 3, and
  // none give 1. A width below 1 is taken as 1, which avoids dividing by zero.
  const auto lines =
      static_cast<int>(chars / static_cast<std::size_t>(std::max(1, col_width_chars))) + 1;
  return std::max(1, lines);
}

}  // namespace zorvek::lookup

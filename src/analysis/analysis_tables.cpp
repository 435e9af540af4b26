// Which table of a page is the inflection table.
//
// A table is judged by the Czech grammar vocabulary in its cells: every cell
// (of every row, also those never drawn) is lower-cased and searched for the
// tokens of GRAM_TOKENS. Rows and cells are taken at any depth, so a layout
// table that holds the inflection table in one of its cells carries the
// nested table's rows and cells too, scores at least as much, comes first,
// and is the one chosen.
//
// Rows and cells at any depth also mean that on a page whose cells, rows or
// tables are never closed, each holds everything after it: the rows of such a
// table, written out, grow with the square of the page (a 400 KB page of
// unclosed cells would fill gigabytes). So tables are judged from sums
// gathered in one walk (table_census.h), and a table whose rows would cost
// more than max_table_cost to write out is rejected without being written
// out.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "analysis/analysis.h"
#include "analysis/gram_tokens.h"
#include "analysis/table_census.h"

namespace zorvek::analysis {

namespace {

using html::Document;
using html::NodeId;

// Below kMaxTableCost, a table may cost at most twice the page's own tree
// plus 1 Mi, so that what a lookup writes out (the rows in --json, above all)
// grows with the page and not with its square: a 200 KB page of unclosed
// tables would otherwise write 16 MB of rows. A handbook page's tree is about
// 4 × the page, and its layout tables cost less than that (see table_rule.h).
constexpr std::uint64_t kTableCostSlack = std::uint64_t{1} << 20;

// The page's tree is counted with its whole text index (content_size), but
// that index takes a walk over every text to count. Without it the figure
// is a lower bound, read at once; a table within the bound it gives is
// within the whole bound too, so only a table that costs more counts the
// rest.
class TableCostBound {
 public:
  explicit TableCostBound(const Document& doc) : doc_(doc) {}

  bool admits(std::uint64_t cost) {
    if (cost <= bound(doc_.content_size_without_text_index())) return true;
    if (!whole_) whole_ = bound(doc_.content_size());
    return cost <= *whole_;
  }

 private:
  static std::uint64_t bound(std::size_t content_size) {
    return std::min(kMaxTableCost, 2 * std::uint64_t{content_size} + kTableCostSlack);
  }

  const Document& doc_;
  std::optional<std::uint64_t> whole_;
};

// Whether the census's figures make `table` one that may be shown, on a page
// whose tables' costs `cost_bound` judges.
bool can_be_shown(const TableSums& table, TableCostBound& cost_bound) {
  return !table.in_entry_list && marks_inflection_table(table.vocabulary) &&
         cost_bound.admits(table.cost);
}

// The element with id "dalsiz" holds the page's list of other entries; its
// tables are never the word's own. The test has no failure of its own: the
// document's queries never fail.
bool lies_in_entry_list(const Document& doc, NodeId tbl) {
  return doc.has_ancestor_with_id(tbl, kEntryListId);
}

}  // namespace

// Costs the size of its result on top of one walk of the table; for the
// tables choose_table shows that is at most max_table_cost.
TableRows table_to_rows(const Document& doc, NodeId tbl) {
  return rows_of_table(doc, tbl);
}

TableVocabulary vocabulary_of(const TableRows& rows) {
  TableVocabulary vocabulary;
  for (const auto& row : rows) {
    vocabulary.rows += !row.empty();
    for (const std::string& cell : row) {
      const GramTokenSet found = gram_tokens_in_cell(cell);
      vocabulary.score += cell_points(found);
      vocabulary.distinct |= found;
    }
  }
  return vocabulary;
}

int score_rows(const TableRows& rows) {
  return static_cast<int>(vocabulary_of(rows).score);
}

// Judged from the census rather than from the written-out rows, which for a
// table of unclosed cells would not fit in memory; the figures are the same.
// The census of a table alone cannot see the elements above it, so the
// entry-list test asks the document.
bool is_declension_table(const Document& doc, NodeId tbl) {
  if (lies_in_entry_list(doc, tbl)) return false;
  const std::vector<TableSums> tables = table_census(doc, tbl);
  TableCostBound cost_bound(doc);
  return !tables.empty() && can_be_shown(tables.front(), cost_bound);
}

// Judges every table as is_declension_table does and scores it as score_rows
// does, from one census of the page.
std::optional<TableRows> choose_table(const Document& doc, html::StopFlag stop) {
  const std::vector<TableSums> tables = table_census(doc, doc.root(), stop);
  if (stop.raised()) return std::nullopt;
  TableCostBound cost_bound(doc);
  const TableSums* best = nullptr;
  for (const TableSums& table : tables) {
    // A later table replaces the choice only with a strictly higher score.
    if (!can_be_shown(table, cost_bound) ||
        (best && table.vocabulary.score <= best->vocabulary.score)) {
      continue;
    }
    best = &table;
  }
  if (!best) return std::nullopt;
  TableRows rows = rows_of_table(doc, best->element, stop);
  if (stop.raised()) return std::nullopt;
  return rows;
}

}  // namespace zorvek::analysis

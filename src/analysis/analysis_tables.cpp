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
// more than kMaxTableCost to write out is rejected without being written out.
#include <bit>
#include <cstdint>

#include "analysis/analysis.h"
#include "analysis/gram_tokens.h"
#include "analysis/table_census.h"

namespace zorvek::lookup {

namespace {

using html::Document;
using html::NodeId;

constexpr std::uint64_t kMinimumScore = 4;
constexpr int kMinimumDistinctTokens = 2;
constexpr std::uint64_t kMinimumRows = 3;

// The most that writing out one table's rows may cost: about bytes of cell
// text and records plus the table's nodes (TableSums::cost), 16 Mi units. A
// handbook page stays far below it: its inflection table costs 1 to 2 Ki,
// and a layout table around a whole 200 KB page of content, whose content
// cell holds all the page's text and whose row also carries every nested
// cell, costs about 0.5 Mi (three layout tables nested around it: 1.5 Mi; the
// same around 1 MB of content: 7.7 Mi). Only tables whose cells or rows hold
// one another many times over come near it; written out, such a table would
// fill gigabytes for a page of a few hundred kilobytes, and it could never be
// shown usefully anyway.
constexpr std::uint64_t kMaxTableCost = std::uint64_t{16} << 20;

struct Vocabulary {
  int score = 0;
  GramTokenSet distinct = 0;  // every token seen in any cell

  void add_cell(GramTokenSet found) {
    score += kPointsPerToken * std::popcount(found);
    distinct |= found;
  }
};

Vocabulary vocabulary_of(const TableRows& rows) {
  Vocabulary vocabulary;
  for (const auto& row : rows) {
    for (const std::string& cell : row)
      vocabulary.add_cell(gram_tokens_in_cell(cell));
  }
  return vocabulary;
}

bool marks_inflection_table(const TableSums& table) {
  return table.rows >= kMinimumRows && table.score >= kMinimumScore &&
         std::popcount(table.distinct) >= kMinimumDistinctTokens && table.cost <= kMaxTableCost;
}

// The element with id "dalsiz" holds the page's list of other entries; its
// tables are never the word's own. A fault in this test only skips the test.
bool lies_in_entry_list(const Document& doc, NodeId tbl) {
  try {
    return doc.has_ancestor_with_id(tbl, kEntryListId);
  } catch (...) {
    return false;
  }
}

}  // namespace

// Costs the size of its result on top of one walk of the table; for the
// tables choose_table shows that is at most kMaxTableCost.
TableRows table_to_rows(const Document& doc, NodeId tbl) {
  return rows_of_table(doc, tbl);
}

int score_rows(const TableRows& rows) {
  return vocabulary_of(rows).score;
}

bool is_declension_table(const Document& doc, NodeId tbl) {
  if (lies_in_entry_list(doc, tbl)) return false;
  const std::vector<TableSums> tables = table_census(doc, tbl);
  return !tables.empty() && marks_inflection_table(tables.front());
}

// Judges every table as is_declension_table does and scores it as score_rows
// does, from one census of the page.
std::optional<TableRows> choose_table(const Document& doc, html::StopFlag stop) {
  const std::vector<TableSums> tables = table_census(doc, doc.root(), stop);
  if (stop.raised()) return std::nullopt;
  const TableSums* best = nullptr;
  for (const TableSums& table : tables) {
    // A later table replaces the choice only with a strictly higher score.
    if (table.in_entry_list || !marks_inflection_table(table) ||
        (best && table.score <= best->score)) {
      continue;
    }
    best = &table;
  }
  if (!best) return std::nullopt;
  TableRows rows = rows_of_table(doc, best->element, stop);
  if (stop.raised()) return std::nullopt;
  return rows;
}

}  // namespace zorvek::lookup

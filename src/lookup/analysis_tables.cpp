// Which table of a page is the inflection table.
//
// A table is judged by the Czech grammar vocabulary in its cells: every cell
// (of every row, also those never drawn) is lower-cased and searched for the
// tokens of GRAM_TOKENS. Rows and cells are taken at any depth, so a layout
// table that holds the inflection table in one of its cells carries the
// nested table's rows and cells too, scores at least as much, comes first,
// and is the one chosen.
#include <bit>
#include <cstdint>

#include "lookup/analysis.h"
#include "lookup/gram_tokens.h"

namespace zorvek::lookup {

namespace {

using html::Document;
using html::NodeId;
using html::Tag;

constexpr int kPointsPerToken = 2;
constexpr int kMinimumScore = 4;
constexpr int kMinimumDistinctTokens = 2;
constexpr std::size_t kMinimumRows = 3;

using CellRows = std::vector<std::vector<NodeId>>;

// Every tr below the table at any depth, each with every td or th below it
// at any depth, in document order; rows without cells are left out.
CellRows cell_rows(const Document& doc, NodeId tbl) {
  CellRows rows;
  for (const NodeId tr : doc.descendants(tbl, Tag::tr)) {
    std::vector<NodeId> cells = doc.descendants(tr, {Tag::td, Tag::th});
    if (!cells.empty()) rows.push_back(std::move(cells));
  }
  return rows;
}

struct Vocabulary {
  int score = 0;
  GramTokenSet distinct = 0;  // every token seen in any cell

  void add_cell(GramTokenSet found) {
    score += kPointsPerToken * std::popcount(found);
    distinct |= found;
  }
  bool marks_inflection_table() const {
    return score >= kMinimumScore && std::popcount(distinct) >= kMinimumDistinctTokens;
  }
};

Vocabulary vocabulary_of(const TableRows& rows) {
  Vocabulary vocabulary;
  std::string scratch;
  for (const auto& row : rows) {
    for (const std::string& cell : row)
      vocabulary.add_cell(gram_tokens_in_cell(cell, scratch));
  }
  return vocabulary;
}

// The element with id "dalsiz" holds the page's list of other entries; its
// tables are never the word's own. A fault in this test only skips the test.
bool lies_in_entry_list(const Document& doc, NodeId tbl) {
  try {
    return doc.has_ancestor_with_id(tbl, "dalsiz");
  } catch (...) {
    return false;
  }
}

// The text and tokens of each cell, worked out once even when the cell
// belongs to several tables: nested tables put their cells into every
// enclosing table, and a layout cell can hold most of the page.
class CellCache {
 public:
  explicit CellCache(const Document& doc) : doc_(doc), slot_of_node_(doc.node_count(), kNoSlot) {}

  GramTokenSet tokens(NodeId cell) { return entry(cell).tokens; }
  std::string text(NodeId cell) { return entry(cell).text; }

 private:
  struct Entry {
    std::string text;
    GramTokenSet tokens = 0;
  };
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

  const Entry& entry(NodeId cell) {
    std::uint32_t& slot = slot_of_node_.at(cell);
    if (slot == kNoSlot) {
      slot = static_cast<std::uint32_t>(entries_.size());
      Entry& added = entries_.emplace_back();
      added.text = doc_.spaced_text(cell);
      added.tokens = gram_tokens_in_cell(added.text, scratch_);
    }
    return entries_[slot];
  }

  const Document& doc_;
  std::vector<std::uint32_t> slot_of_node_;
  std::vector<Entry> entries_;
  std::string scratch_;
};

}  // namespace

TableRows table_to_rows(const Document& doc, NodeId tbl) {
  TableRows rows;
  for (const std::vector<NodeId>& cells : cell_rows(doc, tbl)) {
    std::vector<std::string>& row = rows.emplace_back();
    row.reserve(cells.size());
    for (const NodeId cell : cells)
      row.push_back(doc.spaced_text(cell));
  }
  return rows;
}

int score_rows(const TableRows& rows) {
  return vocabulary_of(rows).score;
}

bool is_declension_table(const Document& doc, NodeId tbl) {
  if (lies_in_entry_list(doc, tbl)) return false;
  const TableRows rows = table_to_rows(doc, tbl);
  return rows.size() >= kMinimumRows && vocabulary_of(rows).marks_inflection_table();
}

// Judges every table as is_declension_table does and scores it as score_rows
// does, sharing the cell work between nested tables.
std::optional<TableRows> choose_table(const Document& doc) {
  CellCache cache(doc);
  CellRows best;
  int best_score = 0;
  for (const NodeId tbl : doc.descendants(doc.root(), Tag::table)) {
    if (lies_in_entry_list(doc, tbl)) continue;
    CellRows rows = cell_rows(doc, tbl);
    if (rows.size() < kMinimumRows) continue;
    Vocabulary vocabulary;
    for (const auto& row : rows) {
      for (const NodeId cell : row)
        vocabulary.add_cell(cache.tokens(cell));
    }
    // A later table replaces the choice only with a strictly higher score.
    if (!vocabulary.marks_inflection_table() || (!best.empty() && vocabulary.score <= best_score)) {
      continue;
    }
    best = std::move(rows);
    best_score = vocabulary.score;
  }
  if (best.empty()) return std::nullopt;
  TableRows chosen;
  for (const auto& cells : best) {
    std::vector<std::string>& row = chosen.emplace_back();
    row.reserve(cells.size());
    for (const NodeId cell : cells)
      row.push_back(cache.text(cell));
  }
  return chosen;
}

}  // namespace zorvek::lookup

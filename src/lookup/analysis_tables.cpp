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
#include "lookup/tree_walk.h"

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
  for (const auto& row : rows) {
    for (const std::string& cell : row)
      vocabulary.add_cell(gram_tokens_in_cell(cell));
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
      added.tokens = gram_tokens_in_cell(added.text);
    }
    return entries_[slot];
  }

  const Document& doc_;
  std::vector<std::uint32_t> slot_of_node_;
  std::vector<Entry> entries_;
};

// The rows of cells of every table of a page, gathered in one walk over the
// tree instead of one walk per table and per row: each tr is filed under
// every table above it, each td or th under every tr above it.
class PageTables {
 public:
  explicit PageTables(const Document& doc)
      : table_slot_(doc.node_count(), kNoSlot), row_slot_(doc.node_count(), kNoSlot) {
    const NodeId root = doc.root();
    for (NodeId node = doc.first_child(root); node != html::kNoNode;
         node = next_in_document_order(doc, node, root)) {
      if (doc.kind(node) == html::NodeKind::element) file_element(doc, node);
    }
  }

  std::size_t table_count() const { return tables_.size(); }
  NodeId table(std::size_t i) const { return tables_[i].element; }
  // Rows of table i in document order, empty rows included.
  const std::vector<std::uint32_t>& rows(std::size_t i) const { return tables_[i].rows; }
  const std::vector<NodeId>& cells(std::uint32_t row) const { return row_cells_[row]; }

 private:
  struct Table {
    NodeId element;
    std::vector<std::uint32_t> rows;  // indexes into row_cells_
  };
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

  void file_element(const Document& doc, NodeId node) {
    switch (doc.tag(node)) {
      case Tag::table:
        table_slot_.at(node) = static_cast<std::uint32_t>(tables_.size());
        tables_.push_back({node, {}});
        break;
      case Tag::tr: {
        const auto row = static_cast<std::uint32_t>(row_cells_.size());
        row_slot_.at(node) = row;
        row_cells_.emplace_back();
        for (NodeId up = doc.parent(node); up != html::kNoNode; up = doc.parent(up)) {
          if (table_slot_.at(up) != kNoSlot) tables_[table_slot_[up]].rows.push_back(row);
        }
        break;
      }
      case Tag::td:
      case Tag::th:
        for (NodeId up = doc.parent(node); up != html::kNoNode; up = doc.parent(up)) {
          if (row_slot_.at(up) != kNoSlot) row_cells_[row_slot_[up]].push_back(node);
        }
        break;
      default:
        break;
    }
  }

  std::vector<Table> tables_;  // document order
  std::vector<std::vector<NodeId>> row_cells_;
  std::vector<std::uint32_t> table_slot_;  // by node
  std::vector<std::uint32_t> row_slot_;    // by node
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
// does, sharing the tree walk and the cell work between the tables.
std::optional<TableRows> choose_table(const Document& doc) {
  const PageTables tables(doc);
  CellCache cache(doc);
  std::optional<std::size_t> best;
  int best_score = 0;
  for (std::size_t i = 0; i < tables.table_count(); ++i) {
    if (lies_in_entry_list(doc, tables.table(i))) continue;
    std::size_t row_count = 0;
    Vocabulary vocabulary;
    for (const std::uint32_t row : tables.rows(i)) {
      const std::vector<NodeId>& cells = tables.cells(row);
      if (!cells.empty()) ++row_count;
      for (const NodeId cell : cells)
        vocabulary.add_cell(cache.tokens(cell));
    }
    // A later table replaces the choice only with a strictly higher score.
    if (row_count < kMinimumRows || !vocabulary.marks_inflection_table() ||
        (best && vocabulary.score <= best_score)) {
      continue;
    }
    best = i;
    best_score = vocabulary.score;
  }
  if (!best) return std::nullopt;
  TableRows chosen;
  for (const std::uint32_t row : tables.rows(*best)) {
    const std::vector<NodeId>& cells = tables.cells(row);
    if (cells.empty()) continue;
    std::vector<std::string>& texts = chosen.emplace_back();
    texts.reserve(cells.size());
    for (const NodeId cell : cells)
      texts.push_back(cache.text(cell));
  }
  return chosen;
}

}  // namespace zorvek::lookup

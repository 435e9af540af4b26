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
#include "lookup/unicode/unicode.h"

namespace zorvek::lookup {

namespace {

using html::Document;
using html::NodeId;
using html::Tag;

using TokenSet = std::uint16_t;  // bit i: GRAM_TOKENS[i]
static_assert(GRAM_TOKENS.size() <= 16);

constexpr int kPointsPerToken = 2;
constexpr int kMinimumScore = 4;
constexpr int kMinimumDistinctTokens = 2;
constexpr std::size_t kMinimumRows = 3;

// The tokens that occur in the lower-cased cell text, each once however often
// it occurs. UTF-8 is self-synchronising, so a byte search finds exactly the
// code-point matches.
TokenSet tokens_in_cell(std::string_view cell) {
  if (cell.empty()) return 0;
  const std::string lower = unicode::to_lower(cell);
  TokenSet found = 0;
  for (std::size_t i = 0; i < GRAM_TOKENS.size(); ++i) {
    if (lower.find(GRAM_TOKENS[i]) != std::string::npos) found |= TokenSet(1u << i);
  }
  return found;
}

struct Vocabulary {
  int score = 0;
  TokenSet distinct = 0;  // every token seen in any cell
};

Vocabulary vocabulary_of(const TableRows& rows) {
  Vocabulary vocabulary;
  for (const auto& row : rows) {
    for (const std::string& cell : row) {
      const TokenSet found = tokens_in_cell(cell);
      vocabulary.score += kPointsPerToken * std::popcount(found);
      vocabulary.distinct |= found;
    }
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

struct TableJudgement {
  bool accepted = false;
  int score = 0;
  TableRows rows;
};

TableJudgement judge_table(const Document& doc, NodeId tbl) {
  TableJudgement judgement;
  if (lies_in_entry_list(doc, tbl)) return judgement;
  judgement.rows = table_to_rows(doc, tbl);
  if (judgement.rows.size() < kMinimumRows) return judgement;
  const Vocabulary vocabulary = vocabulary_of(judgement.rows);
  judgement.score = vocabulary.score;
  judgement.accepted = vocabulary.score >= kMinimumScore &&
                       std::popcount(vocabulary.distinct) >= kMinimumDistinctTokens;
  return judgement;
}

}  // namespace

TableRows table_to_rows(const Document& doc, NodeId tbl) {
  TableRows rows;
  for (const NodeId tr : doc.descendants(tbl, Tag::tr)) {
    const std::vector<NodeId> cells = doc.descendants(tr, {Tag::td, Tag::th});
    if (cells.empty()) continue;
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
  return judge_table(doc, tbl).accepted;
}

std::optional<TableRows> choose_table(const Document& doc) {
  std::optional<TableRows> best;
  int best_score = 0;
  for (const NodeId tbl : doc.descendants(doc.root(), Tag::table)) {
    TableJudgement judgement = judge_table(doc, tbl);
    // A later table replaces the choice only with a strictly higher score.
    if (!judgement.accepted || (best && judgement.score <= best_score)) continue;
    best = std::move(judgement.rows);
    best_score = judgement.score;
  }
  return best;
}

}  // namespace zorvek::lookup

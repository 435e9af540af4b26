// The one rule that tells an inflection table from any other table: the
// grammar tokens looked for in its cells, what each token found is worth, and
// the figures a table must reach. The census that chooses the shown table and
// the plain per-table functions are both built on it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace zorvek::analysis {

// Lower-case grammar tokens whose presence in cells marks an inflection table.
inline constexpr std::array<std::string_view, 16> GRAM_TOKENS = {"1. pád",
                                                                 "2. pád",
                                                                 "3. pád",
                                                                 "4. pád",
                                                                 "5. pád",
                                                                 "6. pád",
                                                                 "7. pád",
                                                                 "jednotné číslo",
                                                                 "množné číslo",
                                                                 "1. osoba",
                                                                 "2. osoba",
                                                                 "3. osoba",
                                                                 "rozkazovací způsob",
                                                                 "příčestí",
                                                                 "přechodník",
                                                                 "verbální"};

using GramTokenSet = std::uint16_t;  // bit i stands for GRAM_TOKENS[i]
static_assert(GRAM_TOKENS.size() <= 16, "GramTokenSet has 16 bits");

// The id of the element that holds a page's list of other entries; a table
// below it is never the word's own.
inline constexpr std::string_view kEntryListId = "dalsiz";

// What each distinct grammar token of a cell adds to its table's score.
inline constexpr int kPointsPerToken = 2;

// What a table needs to be taken: rows with cells, score, distinct tokens.
inline constexpr std::uint64_t kMinimumRows = 3;
inline constexpr std::uint64_t kMinimumScore = 4;
inline constexpr int kMinimumDistinctTokens = 2;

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
inline constexpr std::uint64_t kMaxTableCost = std::uint64_t{16} << 20;

// What the grammar vocabulary of a table's rows adds up to.
struct TableVocabulary {
  std::uint64_t rows = 0;  // rows with at least one cell
  std::uint64_t score = 0;
  GramTokenSet distinct = 0;  // every token seen in any cell

  friend bool operator==(const TableVocabulary&, const TableVocabulary&) = default;
};

// The points one cell earns for the tokens found in it.
constexpr std::uint64_t cell_points(GramTokenSet tokens) {
  return static_cast<std::uint64_t>(kPointsPerToken * std::popcount(tokens));
}

// Whether a table outside the entry list, with this vocabulary, is an
// inflection table.
constexpr bool marks_inflection_table(const TableVocabulary& table) {
  return table.rows >= kMinimumRows && table.score >= kMinimumScore &&
         std::popcount(table.distinct) >= kMinimumDistinctTokens;
}

}  // namespace zorvek::analysis

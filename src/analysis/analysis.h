// Page analysis: which table of a page is the inflection table, what the
// word's base form is, and which homonym entries the page offers instead.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/page_parts.h"
#include "html/document.h"
#include "html/stop_flag.h"

namespace zorvek::lookup {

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

// The id of the element that holds a page's list of other entries.
inline constexpr std::string_view kEntryListId = "dalsiz";
// What each distinct grammar token of a cell adds to its table's score.
inline constexpr int kPointsPerToken = 2;

TableRows table_to_rows(const html::Document& doc, html::NodeId tbl);
int score_rows(const TableRows& rows);
bool is_declension_table(const html::Document& doc, html::NodeId tbl);

// The accepted table with the highest score, the earliest on a tie; its rows.
// Raising `stop` ends the walks early; the result is then nothing.
std::optional<TableRows> choose_table(const html::Document& doc, html::StopFlag stop = {});

std::string extract_lemma_from_deleni(const html::Document& doc);
// Raising `stop` ends the walks early; the result is then empty.
std::vector<HomonymItem> extract_homonyms(const html::Document& doc, html::StopFlag stop = {});

}  // namespace zorvek::lookup

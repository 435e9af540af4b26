// Page analysis: which table of a page is the inflection table, what the
// word's base form is, and which homonym entries the page offers instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/page_parts.h"
#include "analysis/table_rule.h"
#include "html/document.h"
#include "html/stop_flag.h"

namespace zorvek::analysis {

TableRows table_to_rows(const html::Document& doc, html::NodeId tbl);
// What the rule of table_rule.h reads in written-out rows.
TableVocabulary vocabulary_of(const TableRows& rows);
int score_rows(const TableRows& rows);
bool is_declension_table(const html::Document& doc, html::NodeId tbl);

// The accepted table with the highest score, the earliest on a tie; its rows.
// Raising `stop` ends the walks early; the result is then nothing.
std::optional<TableRows> choose_table(const html::Document& doc, html::StopFlag stop = {});

// The next "polozky" paragraph after `from` in document order (pass the
// root for the first), or kNoNode. The first holds the hyphenation line;
// later ones hold further lines about the word, such as its gender.
html::NodeId next_item_paragraph(const html::Document& doc, html::NodeId from);

std::string extract_lemma_from_deleni(const html::Document& doc);

// What the "polozky" paragraphs say of the word, read in one walk: the base
// form as extract_lemma_from_deleni gives it, and the gender as extract_gender
// (analysis/gender.h) gives it. Each paragraph's text is read where it lies,
// and only as far as needed, so the walk costs time in the page's size even
// when paragraphs are left open and each holds all the text after it.
// Raising `stop` ends the walk early; the result is then empty.
struct ItemLines {
  std::string base_form;
  std::string gender;
};
ItemLines read_item_lines(const html::Document& doc, html::StopFlag stop = {});
// Raising `stop` ends the walks early; the result is then empty.
std::vector<HomonymItem> extract_homonyms(const html::Document& doc, html::StopFlag stop = {});

}  // namespace zorvek::analysis

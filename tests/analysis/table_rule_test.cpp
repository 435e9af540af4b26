// The census that chooses the shown table must read every table exactly as
// the plain rule reads its written-out rows. Checked over every fixture page
// and over many generated pages of unclosed, nested and misplaced markup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/table_census.h"
#include "html/document.h"

namespace zorvek::analysis {
namespace {

using html::Document;
using html::NodeId;

std::vector<std::string> fixture_pages() {
  std::vector<std::string> pages;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ZORVEK_TEST_DATA)) {
    if (entry.path().extension() != ".html") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    pages.push_back(content.str());
  }
  return pages;
}

// Pages made of markup pieces in random order: cells, rows, tables and
// entry lists left open or closed at random, tokens in capitals, behind
// no-break spaces and inside scripts. The seed is fixed, so every run checks
// the same pages.
std::vector<std::string> generated_pages() {
  // Rows, cells and tokens come more often than the rest, so that many
  // pages hold tables that are taken.
  static const char* const kPieces[] = {"<table>",
                                        "<table>",
                                        "</table>",
                                        "<tr>",
                                        "<tr>",
                                        "<tr>",
                                        "</tr>",
                                        "<td>",
                                        "<td>",
                                        "<td>",
                                        "</td>",
                                        "<th>",
                                        "</th>",
                                        "1. pád",
                                        "1. pád",
                                        "JEDNOTNÉ ČÍSLO",
                                        "množné číslo",
                                        "Přechodník",
                                        "2.&nbsp;pád",
                                        "3. osoba, 2. osoba",
                                        "x",
                                        "<script>4. pád</script>",
                                        "<div id=\"dalsiz\">",
                                        "</div>",
                                        "<span>",
                                        "<table id=\"dalsiz\">"};
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(5, 60);
  // Nested tables, a table in the entry list and unclosed cells and rows.
  std::vector<std::string> pages{
      "<table><tr><td>1. pád<table><tr><td>2. pád</td></tr><tr><td>3. pád</td></tr>"
      "<tr><td>x</td></tr></table></td></tr></table>"
      "<table><tr><td>1. pád</td><td>2. pád</td><td>3. pád</td></tr><tr><td>4. pád"
      "<tr><td>jednotné číslo<tr></tr></table>"
      "<div id=\"dalsiz\"><table><tr><td>1. osoba</td></tr><tr><td>2. osoba</td></tr>"
      "<tr><td>3. osoba</td></tr><tr><td>verbální</td></tr></table></div>"
      "<table><tr><th>A<td>1. PÁD<th>2. PÁD</tr><tr></tr><tr><td>x</td></tr><tr><td>y</td></tr>"
      "</table>"};
  for (int i = 0; i < 400; ++i) {
    std::string page = "<table>";
    for (int n = length(random); n > 0; --n)
      page += kPieces[piece(random)];
    pages.push_back(std::move(page));
  }
  return pages;
}

// The plain reading of the rule: each table judged alone from its rows.
std::optional<TableRows> choose_table_one_by_one(const Document& doc) {
  std::optional<TableRows> best;
  std::uint64_t best_score = 0;
  for (const NodeId tbl : doc.descendants(doc.root(), html::Tag::table)) {
    if (doc.has_ancestor_with_id(tbl, kEntryListId)) continue;
    TableRows rows = table_to_rows(doc, tbl);
    const TableVocabulary vocabulary = vocabulary_of(rows);
    if (!marks_inflection_table(vocabulary) || (best && vocabulary.score <= best_score)) continue;
    best = std::move(rows);
    best_score = vocabulary.score;
  }
  return best;
}

// Whether the page has a table to show; checks agreement on the way.
bool expect_census_agrees(const std::string& page) {
  const Document doc = html::parse(page);
  const std::vector<NodeId> tables = doc.descendants(doc.root(), html::Tag::table);
  const std::vector<TableSums> census = table_census(doc, doc.root());
  EXPECT_EQ(census.size(), tables.size()) << page.substr(0, 300);
  if (census.size() != tables.size()) return false;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(page.substr(0, 300));
    EXPECT_EQ(census[i].element, tables[i]);
    EXPECT_EQ(census[i].vocabulary, vocabulary_of(table_to_rows(doc, tables[i])));
    EXPECT_EQ(census[i].in_entry_list, doc.has_ancestor_with_id(tables[i], kEntryListId));
    EXPECT_EQ(is_declension_table(doc, tables[i]),
              !census[i].in_entry_list && marks_inflection_table(census[i].vocabulary));
  }
  const std::optional<TableRows> chosen = choose_table(doc);
  EXPECT_EQ(chosen, choose_table_one_by_one(doc)) << page.substr(0, 300);
  return chosen.has_value();
}

TEST(TableRuleAgreement, CensusReadsEveryFixturePageAsThePlainRule) {
  const std::vector<std::string> pages = fixture_pages();
  ASSERT_GE(pages.size(), 10u);
  for (const std::string& page : pages)
    expect_census_agrees(page);
}

TEST(TableRuleAgreement, CensusReadsGeneratedHostileShapesAsThePlainRule) {
  int with_table = 0;
  for (const std::string& page : generated_pages())
    with_table += expect_census_agrees(page);
  // The shapes must also reach the choice, not only rejections.
  EXPECT_GE(with_table, 40);
}

}  // namespace
}  // namespace zorvek::analysis

// Page analysis over realistic handbook pages and over small hostile ones.
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "html/document.h"

namespace zorvek::analysis {
namespace {

using html::Document;
using html::NodeId;
using html::Tag;

// Binary mode hands the page's bytes to the parser unchanged, line endings included. A page that
// can't be opened fails the running test under its name, and the caller still gets a string, an
// empty one.
std::string read_page(const std::string& name) {
  std::ifstream in(std::string(ZORVEK_TEST_DATA) + "/pages/" + name, std::ios::binary);
  // EXPECT rather than ASSERT: a fatal gtest assertion returns without a value, so it compiles
  // only in functions that return void.
  EXPECT_TRUE(in) << name;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<NodeId> tables_of(const Document& doc) {
  return doc.descendants(doc.root(), Tag::table);
}

// ---------------------------------------------------------------------------
// Whole pages

struct PageCase {
  const char* file;
  // nullopt means that no table of the page is accepted, which is not the same as an empty
  // TableRows.
  std::optional<TableRows> table;
  std::string base_form;
  // Each item holds the link's text, its id value and its dotaz value. The vectors are compared
  // whole, so the order of the entries is part of the expectation.
  std::vector<HomonymItem> homonyms;
};

// gtest finds this overload through the namespace of its argument and describes the parameter with
// it; without it a failure would show the struct as raw bytes. The other case structs have one for
// the same reason.
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.file;
}

// The expected text of the layout cell that encloses the whole inner table: everything below the
// cell joined by single spaces, with the no-break spaces inside the text kept. It has to stand
// above kPages, which copies it during initialisation, as variables of one source file are
// initialised in the order of their definitions.
const std::string kZenaContent =
    "žena , -y , ž. DĚLENÍ:\u00A0že-na 2 JEDNOTNÉ ČÍSLO MNOŽNÉ ČÍSLO "
    "1.\u00A0pád žena ženy 2. pád ženy žen 3. PÁD ženě ženám";

// In the rows of layout_zena.html the inner table appears twice: its cells are listed in the
// layout row around them, and its rows then follow as rows of their own. The cell without an end
// tag encloses its neighbours, which is why "žena ženy" and "ženy" follow a cell that already
// holds both.
const PageCase kPages[] = {
    {"noun_potok.html",
     TableRows{{"", "jednotné číslo", "množné číslo"},
               {"1. pád", "potok", "potoky"},
               {"2. pád", "potoka 2", "potoků"},
               {"3. pád", "potoku", "potokům"},
               {"4. pád", "potok", "potoky"},
               {"5. pád", "potoku", "potoky"},
               {"6. pád", "potoku 3 , potoce", "potocích"},
               {"7. pád", "potokem", "potoky"}},
     "po-tok",
     {}},
    {"verb_delat.html",
     TableRows{{"", "jednotné číslo", "množné číslo"},
               {"1. osoba", "dělám", "děláme"},
               {"2. osoba", "děláš", "děláte"},
               {"3. osoba", "dělá", "dělají"},
               {"rozkazovací způsob", "dělej", "dělejme, dělejte"},
               {"příčestí činné", "dělal", "dělali"},
               {"příčestí trpné", "dělán", "děláni"},
               {"přechodník přítomný, m.", "dělaje", "dělajíce"},
               {"přechodník přítomný, ž. + s.", "dělajíc", "dělajíce"},
               {"verbální substantivum", "dělání", ""}},
     "dě-lat",
     {}},
    // The only table lies inside "dalsiz"; the "screen" division around it
    // brings the same links a second time.
    {"homonyms_pes.html", std::nullopt, "", {{"pes1", "pes_1", "pes"}, {"pes2", "pes_2", "pes"}}},
    // Menu links outside the "screen" divisions are not entries.
    {"screen_only_stat.html",
     std::nullopt,
     "",
     {{"stát1", "stat_1", "stát"}, {"stát2", "stat_2", "stát"}}},
    {"table_and_links_hrad.html",
     TableRows{{"", "jednotné číslo", "množné číslo"},
               {"1. pád", "hrad", "hrady"},
               {"2. pád", "hradu", "hradů"},
               {"3. pád", "hradu", "hradům"},
               {"4. pád", "hrad", "hrady"},
               {"5. pád", "hrade", "hrady"},
               {"6. pád", "hradu, hradě", "hradech"},
               {"7. pád", "hradem", "hrady"}},
     "hrad",
     {{"Hrad2", "hrad_2", "hrad"}}},
    // The inflection table sits in a cell of a layout table, one of its rows
    // leaves out its </td>, "1." and "pád" are joined by a no-break space and
    // the headings are in capitals.
    {"layout_zena.html",
     TableRows{{"Úvod", "Internetová jazyková příručka"},
               {"", kZenaContent, "", "JEDNOTNÉ ČÍSLO", "MNOŽNÉ ČÍSLO", "1.\u00A0pád žena ženy",
                "žena ženy", "ženy", "2. pád", "ženy", "žen", "3. PÁD", "ženě", "ženám"},
               {"", "JEDNOTNÉ ČÍSLO", "MNOŽNÉ ČÍSLO"},
               {"1.\u00A0pád žena ženy", "žena ženy", "ženy"},
               {"2. pád", "ženy", "žen"},
               {"3. PÁD", "ženě", "ženám"}},
     "že-na",
     {}},
};

class HandbookPage : public testing::TestWithParam<PageCase> {};

// All three extractors read one parsed document, and each is checked with EXPECT, so a wrong table
// does not hide a wrong base form or entry list of the same page.
TEST_P(HandbookPage, YieldsTableBaseFormAndEntries) {
  const PageCase& page = GetParam();
  const Document doc = html::parse(read_page(page.file));
  EXPECT_EQ(choose_table(doc), page.table);
  EXPECT_EQ(extract_lemma_from_deleni(doc), page.base_form);
  EXPECT_EQ(extract_homonyms(doc), page.homonyms);
}

// The file name up to its first dot names the case: noun_potok.html gives noun_potok. gtest
// accepts only letters, digits and underscores here and refuses duplicates, so the dot must go and
// two cases can't share a page file.
INSTANTIATE_TEST_SUITE_P(Pages, HandbookPage, testing::ValuesIn(kPages), [](const auto& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
});

// Explains the table expected of layout_zena.html above: both tables are accepted, so the score
// decides, and the layout table wins because the inner table's cells count for it as well.
TEST(HandbookPageScores, NestedInflectionTableScoresBelowItsLayoutTable) {
  const Document doc = html::parse(read_page("layout_zena.html"));
  const std::vector<NodeId> tables = tables_of(doc);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_TRUE(is_declension_table(doc, tables[0]));
  EXPECT_TRUE(is_declension_table(doc, tables[1]));
  // Inner: two capital headings and "2. pád", "3. PÁD"; the no-break space
  // keeps "1. pád" from counting.
  EXPECT_EQ(score_rows(table_to_rows(doc, tables[1])), 8);
  // The same four tokens, worth 8 points in the inner table, are met three times here: in the cell
  // that encloses everything, in the inner cells listed in that same row, and in the inner rows
  // listed again. 3 x 8 = 24.
  EXPECT_EQ(score_rows(table_to_rows(doc, tables[0])), 24);
}

// ---------------------------------------------------------------------------
// Acceptance of single tables

struct TableCase {
  // Becomes the last part of the test's name, so it must be unique in its list and hold only
  // letters, digits and underscores. The same goes for `name` in the case structs further down.
  const char* name;
  std::string html;  // the first table of the page is judged
  bool accepted;
  // Two points for each different token in each cell: "1. pád, 2. pád" in one cell gives 4, while
  // "1. pád, 1. pád" gives 2. It is independent of `accepted`, so a rejected table can have
  // points.
  int score;
};

void PrintTo(const TableCase& c, std::ostream* os) {
  *os << c.name;
}

class DeclensionTable : public testing::TestWithParam<TableCase> {};

// Acceptance is asked of the node, since it depends on what encloses the table; the score comes
// from the rows alone. The ASSERT keeps tables[0] from being read when the parser finds no table.
TEST_P(DeclensionTable, IsJudgedAndScored) {
  const Document doc = html::parse(GetParam().html);
  const std::vector<NodeId> tables = tables_of(doc);
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(is_declension_table(doc, tables[0]), GetParam().accepted);
  EXPECT_EQ(score_rows(table_to_rows(doc, tables[0])), GetParam().score);
}

// An accepted table has at least three rows with cells and two different tokens, in whichever
// cells they stand, and does not lie below the element with the id dalsiz, though it may carry
// that id itself. Capitals match, accented ones too, but a no-break space does not pass for a
// space. So two_rows_rejected fails with four tokens and 8 points, for want of a third row, and
// one_token_in_two_cells_rejected fails with three rows, for want of a second token.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeclensionTable,
    testing::Values(
        TableCase{"two_rows_rejected",
                  "<table><tr><td>1. pád</td><td>jednotné číslo</td></tr>"
                  "<tr><td>2. pád</td><td>množné číslo</td></tr></table>",
                  false, 8},
        TableCase{"one_token_in_two_cells_rejected",
                  "<table><tr><td>přechodník</td></tr><tr><td>x</td></tr>"
                  "<tr><td>Přechodník</td></tr></table>",
                  false, 4},
        TableCase{"two_tokens_accepted",
                  "<table><tr><td>1. pád</td></tr><tr><td>x</td></tr>"
                  "<tr><td>jednotné číslo</td></tr></table>",
                  true, 4},
        TableCase{"capitals_with_diacritics",
                  "<table><tr><th>JEDNOTNÉ ČÍSLO</th></tr><tr><td>x</td></tr>"
                  "<tr><td>ROZKAZOVACÍ ZPŮSOB</td></tr></table>",
                  true, 4},
        TableCase{"empty_row_does_not_count",
                  "<table><tr></tr><tr><td>1. pád</td></tr>"
                  "<tr><td>jednotné číslo</td></tr></table>",
                  false, 4},
        TableCase{"token_counts_once_per_cell",
                  "<table><tr><td>1. pád, 1. pád</td></tr><tr><td></td></tr>"
                  "<tr><td></td></tr></table>",
                  false, 2},
        TableCase{"several_tokens_in_one_cell",
                  "<table><tr><td>1. pád, 2. pád</td></tr><tr><td></td></tr>"
                  "<tr><td></td></tr></table>",
                  true, 4},
        TableCase{"no_break_space_keeps_token_from_matching",
                  "<table><tr><td>1.&nbsp;pád</td></tr><tr><td>2.&nbsp;pád</td></tr>"
                  "<tr><td>3.\u00A0pád</td></tr></table>",
                  false, 0},
        TableCase{"table_carrying_the_id_itself",
                  "<table id=\"dalsiz\"><tr><td>1. pád</td></tr><tr><td>x</td></tr>"
                  "<tr><td>2. pád</td></tr></table>",
                  true, 4},
        TableCase{"table_inside_entry_list",
                  "<div id=\"dalsiz\"><div><table><tr><td>1. pád</td></tr><tr><td>x</td></tr>"
                  "<tr><td>2. pád</td></tr></table></div></div>",
                  false, 4},
        TableCase{"cells_beyond_the_drawn_ones_count",
                  "<table><tr><td>a</td><td>b</td><td>c</td><td>1. osoba</td></tr>"
                  "<tr><td></td></tr><tr><td></td></tr><tr><td></td></tr><tr><td></td></tr>"
                  "<tr><td></td></tr><tr><td></td></tr><tr><td></td></tr><tr><td></td></tr>"
                  "<tr><td></td></tr><tr><td>verbální</td></tr></table>",
                  true, 4},
        TableCase{"script_text_does_not_count",
                  "<table><tr><td><script>'1. pád 2. pád'</script></td></tr><tr><td></td></tr>"
                  "<tr><td></td></tr></table>",
                  false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Rows of a table

struct RowsCase {
  const char* name;
  std::string html;
  // Empty strings are real cells here: they hold their column's place, while a row without any
  // cell is absent.
  TableRows rows;  // of the first table
};

void PrintTo(const RowsCase& c, std::ostream* os) {
  *os << c.name;
}

class TableToRows : public testing::TestWithParam<RowsCase> {};

// The expectation follows the parsed tree, not the look of the markup, so a change in how the
// parser nests unclosed cells shows up here as well as a change in table_to_rows.
TEST_P(TableToRows, FollowsTheTree) {
  const Document doc = html::parse(GetParam().html);
  const std::vector<NodeId> tables = tables_of(doc);
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(table_to_rows(doc, tables[0]), GetParam().rows);
}

// A row takes every cell below it, not only its direct children, and a cell takes all the text
// below it. With the end tags left out, a, b and c nest and give "a b c", "b c" and "c". A nested
// table's cells likewise appear in the outer row and again in a row of their own. Text pieces are
// trimmed, no-break spaces included, and joined by one space, so "potoka" and its superscript give
// "potoka 2".
INSTANTIATE_TEST_SUITE_P(
    Cases, TableToRows,
    testing::Values(
        RowsCase{"empty_rows_dropped_empty_cells_kept",
                 "<table><tr></tr><tr><td></td><td> x </td></tr></table>",
                 {{"", "x"}}},
        RowsCase{"header_and_data_cells_interleaved",
                 "<table><tr><td>a</td><th>b</th><td>c</td></tr></table>",
                 {{"a", "b", "c"}}},
        RowsCase{"omitted_cell_end_tags_nest",
                 "<table><tr><td>a<td>b<td>c</tr><tr><td>d</td></tr></table>",
                 {{"a b c", "b c", "c"}, {"d"}}},
        RowsCase{"nested_table_rows_and_cells",
                 "<table><tr><td>x<table><tr><td>y</td><td>z</td></tr></table></td></tr></table>",
                 {{"x y z", "y", "z"}, {"y", "z"}}},
        RowsCase{"fragments_trimmed_and_joined_with_a_space",
                 "<table><tr><td>potoka<sup>2</sup></td><td> \u00A0 </td></tr></table>",
                 {{"potoka 2", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The choice among tables

struct ChoiceCase {
  const char* name;
  std::string html;
  // The winner is recognised by its rows, so the tables of one case must differ in text; "A" and
  // "B" in the middle rows serve that purpose.
  std::optional<TableRows> chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.name;
}

class ChooseTable : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseTable, PicksTheBestEarliestTable) {
  EXPECT_EQ(choose_table(html::parse(GetParam().html)), GetParam().chosen);
}

// Only accepted tables compete, and a later one wins only with a strictly higher score. In the tie
// both have 4 points and the first is chosen; with three tokens the later one has 6 and beats 4.
// The ignored table has four tokens, hence 8 points, but only two rows, so the table with 4 points
// is chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseTable,
    testing::Values(
        ChoiceCase{"no_tables", "<p>1. pád</p>", std::nullopt},
        ChoiceCase{"tie_goes_to_the_first",
                   "<table><tr><td>1. pád</td></tr><tr><td>A</td></tr><tr><td>2. pád</td></tr>"
                   "</table><table><tr><td>3. pád</td></tr><tr><td>B</td></tr>"
                   "<tr><td>4. pád</td></tr></table>",
                   TableRows{{"1. pád"}, {"A"}, {"2. pád"}}},
        ChoiceCase{"strictly_higher_later_table_wins",
                   "<table><tr><td>1. pád</td></tr><tr><td>A</td></tr><tr><td>2. pád</td></tr>"
                   "</table><table><tr><td>3. pád</td></tr><tr><td>5. pád</td></tr>"
                   "<tr><td>4. pád</td></tr></table>",
                   TableRows{{"3. pád"}, {"5. pád"}, {"4. pád"}}},
        ChoiceCase{"rejected_table_with_higher_score_ignored",
                   "<table><tr><td>1. pád</td></tr><tr><td>A</td></tr><tr><td>2. pád</td></tr>"
                   "</table><table><tr><td>1. pád 2. pád 3. pád</td></tr>"
                   "<tr><td>4. pád</td></tr></table>",
                   TableRows{{"1. pád"}, {"A"}, {"2. pád"}}},
        ChoiceCase{"only_tables_inside_the_entry_list",
                   "<div id=\"dalsiz\"><table><tr><td>1. pád</td></tr><tr><td>A</td></tr>"
                   "<tr><td>2. pád</td></tr></table></div>",
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Base form

struct LemmaCase {
  const char* name;
  std::string html;
  // Empty when there is no word to read, be it the paragraph, the marker or the text behind the
  // marker that is absent.
  std::string lemma;
};

void PrintTo(const LemmaCase& c, std::ostream* os) {
  *os << c.name;
}

class LemmaFromDeleni : public testing::TestWithParam<LemmaCase> {};

TEST_P(LemmaFromDeleni, ReadsTheHyphenatedWord) {
  EXPECT_EQ(extract_lemma_from_deleni(html::parse(GetParam().html)), GetParam().lemma);
}

// The word is read behind "dělení:" in the first p element with the class polozky, and later
// paragraphs are not tried. The marker is found in capitals and inside a longer word, but not in
// decomposed form. White space or a decimal digit ends the word, a full-width digit too, whereas a
// comma or the character ² stays in it. When a digit leaves nothing, as in "dělení: 2, dělení:
// ko-čka", the next marker supplies the word.
INSTANTIATE_TEST_SUITE_P(
    Cases, LemmaFromDeleni,
    testing::Values(
        LemmaCase{"superscript_ends_the_word", "<p class=\"polozky\">dělení: pes<sup>2</sup></p>",
                  "pes"},
        LemmaCase{"number_then_word", "<p class=\"polozky\">dělení: 2, dělení: ko-čka</p>",
                  "ko-čka"},
        LemmaCase{"only_white_space_behind", "<p class=\"polozky\">dělení: \u00A0</p>", ""},
        LemmaCase{"word_in_the_next_fragment", "<p class=\"polozky\">dělení:<b>ko-le-no</b></p>",
                  "ko-le-no"},
        LemmaCase{"no_space_after_colon", "<p class=\"polozky\">dělení:po-tok</p>", "po-tok"},
        LemmaCase{"capitals", "<p class=\"polozky\">DĚLENÍ: Pra-ha</p>", "Pra-ha"},
        LemmaCase{"comma_stays", "<p class=\"polozky\">dělení: pes, psa</p>", "pes,"},
        LemmaCase{"superscript_digit_character_stays", "<p class=\"polozky\">dělení: pes\u00B2</p>",
                  "pes\u00B2"},
        LemmaCase{"full_width_digit_ends_the_word", "<p class=\"polozky\">dělení: pes\uFF12x</p>",
                  "pes"},
        LemmaCase{"marker_inside_a_longer_word", "<p class=\"polozky\">rozdělení: a-b</p>", "a-b"},
        LemmaCase{"decomposed_marker_not_found", "<p class=\"polozky\">de\u030Clení: a-b</p>", ""},
        LemmaCase{"several_classes", "<p class=\"hlavni polozky\">dělení: mo-re</p>", "mo-re"},
        LemmaCase{"class_compared_exactly", "<p class=\"Polozky\">dělení: mo-re</p>", ""},
        LemmaCase{"only_the_first_paragraph_counts",
                  "<p class=\"polozky\">potok, -a</p><p class=\"polozky\">dělení: po-tok</p>", ""},
        LemmaCase{"no_paragraph", "<div class=\"polozky\">dělení: po-tok</div>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Homonym entries

struct HomonymCase {
  const char* name;
  std::string html;
  // Link text is joined without spaces, so pes with a superscript 2 reads "pes2" here, where a
  // table cell would read "pes 2".
  std::vector<HomonymItem> items;
};

void PrintTo(const HomonymCase& c, std::ostream* os) {
  *os << c.name;
}

class Homonyms : public testing::TestWithParam<HomonymCase> {};

// Links are taken from below the first element with the id dalsiz, then from the screen divisions,
// in that order even if a screen division comes earlier in the page. The whole document is
// searched only when neither exists, so an empty entry list still keeps other links out. A link
// repeating both id and text is dropped and the first one's dotaz kept; the same id under another
// text makes a second item.
TEST_P(Homonyms, ReadsTheEntryLinks) {
  EXPECT_EQ(extract_homonyms(html::parse(GetParam().html)), GetParam().items);
}

// Puts the links into the scope that is read first, so the cases about an href need not care about
// scopes. Nothing is escaped here: an ampersand in an href is written as an entity by the caller.
std::string entry_list(std::string_view links) {
  return "<div id=\"dalsiz\">" + std::string(links) + "</div>";
}

// The href must hold "?id=" spelled just so, and its query, from the first question mark to any #,
// must then give a non-empty id. Names are decoded only after that check: ?%69d=5 fails, while
// ?id=&%69d=5 gives 5. Values are decoded with plus as a space and trimmed, and the first
// non-empty one counts, so id=&id=2 gives 2. Broken UTF-8 becomes U+FFFD, but malformed escapes
// such as %zz stay as written. Tabs and line breaks vanish, even inside a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Homonyms,
    testing::Values(
        HomonymCase{"superscript_joined_to_word",
                    entry_list("<a href=\"?id=7&amp;dotaz=pes\">pes<sup>2</sup></a>"),
                    {{"pes2", "7", "pes"}}},
        HomonymCase{
            "empty_id_is_no_choice", entry_list("<a href=\"?id=&amp;dotaz=pes\">pes</a>"), {}},
        HomonymCase{"question_mark_only_after_fragment",
                    entry_list("<a href=\"a#b?id=7&amp;dotaz=pes\">pes</a>"),
                    {}},
        HomonymCase{"same_entry_same_text_once",
                    entry_list("<a href=\"?id=7\">pes</a><a href=\"?id=7\">pes</a>"),
                    {{"pes", "7", ""}}},
        HomonymCase{"same_entry_two_texts_twice",
                    entry_list("<a href=\"?id=7\">pes</a><a href=\"?id=7\">Pes</a>"),
                    {{"pes", "7", ""}, {"Pes", "7", ""}}},
        HomonymCase{"repeat_keeps_first_dotaz",
                    entry_list("<a href=\"?id=7&amp;dotaz=a\">pes</a>"
                               "<a href=\"?id=7&amp;dotaz=b\">pes</a>"),
                    {{"pes", "7", "a"}}},
        HomonymCase{"whole_document_without_scopes",
                    "<p><a href=\"?id=1\">a</a></p><div><a href=\"x?id=2\">b</a></div>",
                    {{"a", "1", ""}, {"b", "2", ""}}},
        HomonymCase{"empty_entry_list_keeps_others_out",
                    "<div id=\"dalsiz\"></div><p><a href=\"?id=1\">a</a></p>",
                    {}},
        HomonymCase{"entry_list_before_earlier_screen",
                    "<div class=\"screen\"><a href=\"?id=1\">a</a></div>" +
                        entry_list("<a href=\"?id=2\">b</a>"),
                    {{"b", "2", ""}, {"a", "1", ""}}},
        HomonymCase{"only_first_entry_list",
                    entry_list("<a href=\"?id=1\">a</a>") + entry_list("<a href=\"?id=2\">b</a>"),
                    {{"a", "1", ""}}},
        HomonymCase{"screen_class_among_others",
                    "<div class=\"x screen\"><a href=\"?id=1\">a</a></div>"
                    "<div class=\"Screen\"><a href=\"?id=2\">b</a></div>",
                    {{"a", "1", ""}}},
        HomonymCase{"semicolon_is_ordinary",
                    entry_list("<a href=\"?id=5;dotaz=x&amp;dotaz=y\">a</a>"),
                    {{"a", "5;dotaz=x", "y"}}},
        HomonymCase{"plus_is_space_and_values_trimmed",
                    entry_list("<a href=\"?id=+5%E3%80%80&amp;dotaz=dobr%C3%BD+den\">a</a>"),
                    {{"a", "5", "dobrý den"}}},
        HomonymCase{"invalid_escapes",
                    entry_list("<a href=\"?id=5&amp;dotaz=%C3x%zz%4\">a</a>"),
                    {{"a", "5", "\uFFFDx%zz%4"}}},
        HomonymCase{"encoded_name", entry_list("<a href=\"?%69d=5\">a</a>"), {}},
        HomonymCase{"encoded_name_after_id_marker",
                    entry_list("<a href=\"?id=&amp;%69d=5&amp;%64otaz=x\">a</a>"),
                    {{"a", "5", "x"}}},
        HomonymCase{
            "first_value_wins", entry_list("<a href=\"?id=1&amp;id=2\">a</a>"), {{"a", "1", ""}}},
        HomonymCase{"empty_value_dropped_before_choosing",
                    entry_list("<a href=\"?id=&amp;id=2\">a</a>"),
                    {{"a", "2", ""}}},
        HomonymCase{"white_space_value_is_empty", entry_list("<a href=\"?id=%20\">a</a>"), {}},
        HomonymCase{"tab_and_line_breaks_removed",
                    entry_list("<a href=\"?id=4&#9;2&amp;dot&#10;az=p&#13;es\">a</a>"),
                    {{"a", "42", "pes"}}},
        HomonymCase{"marker_needs_question_mark",
                    entry_list("<a href=\"?x=1&amp;id=2\">a</a><a href=\"?ID=3\">b</a>"),
                    {}},
        HomonymCase{"second_question_mark_is_part_of_the_query",
                    entry_list("<a href=\"a?b?id=5\">a</a>"),
                    {}},
        HomonymCase{"link_without_text_or_href",
                    entry_list("<a href=\"?id=1\"><img src=\"x.png\"></a><a>?id=2</a>"),
                    {}},
        HomonymCase{"scope_itself_is_not_below_itself",
                    "<a id=\"dalsiz\" href=\"?id=1\">a</a><p><a href=\"?id=2\">b</a></p>",
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvek::analysis

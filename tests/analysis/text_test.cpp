// Space normalisation, term glossing and the whole-word search.
#include "analysis/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "unicode/unicode.h"

namespace zorvek::analysis {
namespace {

// Checks the text functions of the analysis against tables of cases, where each row becomes a test
// of its own. The text of a cell is followed along its path: _normalize_spaces evens out the
// spaces and drops a trailing number, convert_cz_terms sets a Japanese label after the terms it
// knows, and find_whole_word_occurrences locates the word that highlight_word chose. Some tests
// loop over CZ_JP_REGEX_RULES itself, so a new rule is checked without a new case. TextCase serves
// both the spacing and the glossing tables.
struct TextCase {
  // Becomes the end of the test's name through the lambda at the end of each table, so it must be
  // unique within its table and hold letters, digits and underscores alone, as GoogleTest demands.
  const char* name;
  std::string input;
  std::string expected;
};

// GoogleTest finds this overload through the namespace of TextCase and prints the name when a case
// fails, instead of the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

// ---------------------------------------------------------------------------
// _normalize_spaces

class NormalizeSpaces : public testing::TestWithParam<TextCase> {};

TEST_P(NormalizeSpaces, GivesExpectedText) {
  EXPECT_EQ(_normalize_spaces(GetParam().input), GetParam().expected);
}

// One trailing number goes, and only when white space stands before it: "x 1 2" keeps its 1, "12
// 34" becomes "12", and "2" and "ženy2" stay whole. Full-width and Arabic-Indic digits count as
// digits, the superscript two does not. A lone tab, line breaks and an em space inside the text
// are kept, while thin and no-break spaces turn into plain ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeSpaces,
    testing::Values(TextCase{"empty", "", ""},
                    TextCase{"no_break_space_before_number", "ženy\u00A02", "ženy"},
                    TextCase{"lone_number_stays", "2", "2"},
                    TextCase{"only_last_number_goes", "x 1 2", "x 1"},
                    TextCase{"only_white_space", " \t\n\u3000\u00A0 ", ""},
                    TextCase{"ideographic_space_full_width_digit", "ženy\u3000\uFF12", "ženy"},
                    TextCase{"other_script_digits", "ženy \u0663\u0664", "ženy"},
                    TextCase{"superscript_is_not_a_digit", "ženy \u00B2", "ženy \u00B2"},
                    TextCase{"number_glued_to_word_stays", "ženy2", "ženy2"},
                    TextCase{"line_break_before_number", "ženy\n 12", "ženy"},
                    TextCase{"number_after_trailing_space", "ženy 2 \n", "ženy"},
                    TextCase{"spaces_collapse", "a   b", "a b"},
                    TextCase{"space_and_tab_collapse", "a \tb", "a b"},
                    TextCase{"lone_tab_stays", "a\tb", "a\tb"},
                    TextCase{"line_breaks_untouched", "a\n\nb", "a\n\nb"},
                    TextCase{"soft_spaces_become_spaces", "a\u2009b\u202Fc\u00A0d", "a b c d"},
                    TextCase{"soft_spaces_collapse_with_spaces", "a\u00A0 \u202Fb", "a b"},
                    TextCase{"em_space_kept_inside", "a\u2003b", "a\u2003b"},
                    TextCase{"trimmed", "\u2028 pes \u3000", "pes"},
                    TextCase{"two_numbers_only", "12 34", "12"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A cell is prepared as convert_cz_terms(_normalize_spaces(raw)); gloss_cell
// does it in one go, and the twice-dropped trailing number shows that the
// spaces are still evened out twice.
TEST(GlossCell, IsTheGlossOfTheNormalisedCell) {
  // "abc 12 34" shows the double pass: the first normalisation leaves "abc 12", the second, inside
  // the glossing, leaves "abc". A gloss_cell that normalised once would still end in 12.
  for (const std::string raw :
       {"", "   ", "1. pád", " 2.pád  12 34", "ž. + s. 7", "abc 12 34", "jednotné\u00A0číslo\n3"}) {
    const GlossedText expected = gloss_cz_terms(_normalize_spaces(raw));
    const GlossedText glossed = gloss_cell(raw);
    EXPECT_EQ(glossed.text, expected.text) << raw;
    // The rule numbers must agree as well as the text, because the usage notes of a heading are
    // looked up from them.
    EXPECT_EQ(glossed.rules, expected.rules) << raw;
  }
}

// convert_cz_terms

class ConvertCzTerms : public testing::TestWithParam<TextCase> {};

TEST_P(ConvertCzTerms, GivesExpectedText) {
  EXPECT_EQ(convert_cz_terms(GetParam().input), GetParam().expected);
}

// The label goes behind the term as the page wrote it, so capitals and inner line breaks survive.
// A term that ends in a letter needs a word boundary after it, hence "1. pádu" gets no label, but
// one that ends in a full stop does not, hence "m.x" is split by its label. The boundary before a
// term is needed too: "11. pád" and "_1. pád" stay bare.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertCzTerms,
    testing::Values(
        TextCase{"empty", "", ""}, TextCase{"case_term", "1. pád", "1. pád(１格・主格)"},
        TextCase{"no_space_after_full_stop", "1.pád", "1.pád(１格・主格)"},
        TextCase{"two_spaces_collapsed_first", "1.  pád", "1. pád(１格・主格)"},
        TextCase{"no_break_space_normalised_first", "7.\u00A0pád", "7. pád(７格・造格)"},
        TextCase{"words_need_white_space", "jednotnéčíslo", "jednotnéčíslo"},
        TextCase{"capital_kept", "Jednotné číslo", "Jednotné číslo(単数)"},
        TextCase{"all_capitals", "MNOŽNÉ ČÍSLO", "MNOŽNÉ ČÍSLO(複数)"},
        TextCase{"ideographic_space_between_words", "množné\u3000číslo", "množné\u3000číslo(複数)"},
        TextCase{"abbreviated_transgressive_no_space", "přechodník přít.,m.",
                 "přechodník přít.,m.(副動詞現在男性形)"},
        TextCase{"line_break_kept", "přechodník\npřít., m.",
                 "přechodník\npřít., m.(副動詞現在男性形)"},
        TextCase{"feminine_neuter_long", "přechodník přítomný, ž. + s.",
                 "přechodník přítomný, ž. + s.(副動詞現在女性・中性形)"},
        TextCase{"feminine_neuter_tight", "Přechodník min.,ž.+s.",
                 "Přechodník min.,ž.+s.(副動詞過去女性・中性形)"},
        TextCase{"past_masculine", "PŘECHODNÍK MINULÝ, M.",
                 "PŘECHODNÍK MINULÝ, M.(副動詞過去男性形)"},
        TextCase{"full_stop_term_needs_no_boundary_after", "přechodník min., m.x",
                 "přechodník min., m.(副動詞過去男性形)x"},
        TextCase{"person_ascii_digit_label", "3. osoba", "3. osoba(3人称)"},
        TextCase{"imperative", "rozkazovací způsob", "rozkazovací způsob(命令形)"},
        TextCase{"participles", "příčestí činné / příčestí trpné",
                 "příčestí činné(能動分詞・過去形) / příčestí trpné(受動分詞)"},
        TextCase{"verbal_noun", "verbální substantivum", "verbální substantivum(動名詞)"},
        TextCase{"two_terms_in_one_cell", "jednotné číslo, množné číslo",
                 "jednotné číslo(単数), množné číslo(複数)"},
        TextCase{"case_term_inflected_not_glossed", "1. pádu", "1. pádu"},
        TextCase{"person_term_inflected_not_glossed", "2. osobou", "2. osobou"},
        TextCase{"superscript_after_term_not_glossed", "1. pád\u00B2", "1. pád\u00B2"},
        TextCase{"begins_inside_number", "11. pád", "11. pád"},
        TextCase{"underscore_before", "_1. pád", "_1. pád"},
        TextCase{"parenthesis_before", "(1. pád)", "(1. pád(１格・主格))"},
        TextCase{"combining_mark_before_is_a_boundary", "\u03011. pád", "\u03011. pád(１格・主格)"},
        TextCase{"trailing_number_dropped_first", "1. pád 2", "1. pád(１格・主格)"},
        TextCase{"decomposed_accent_not_glossed", "1. pa\u0301d", "1. pa\u0301d"},
        TextCase{"long_s_folds_to_s", "3. o\u017Foba", "3. o\u017Foba(3人称)"},
        TextCase{"ill_formed_bytes_read_as_replacement",
                 "\xFF"
                 "1. pád \xE2\x82",
                 "\uFFFD1. pád(１格・主格) \uFFFD"},
        TextCase{"no_term", "potoka", "potoka"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertCzTermsRules, EveryTermGetsItsOwnLabel) {
  for (const GlossRule& rule : CZ_JP_REGEX_RULES) {
    const std::string term(rule.term);
    // Holds only if normalisation leaves the term as it is and no other rule claims the term or a
    // part of it, so a new rule that overlaps an old one fails here.
    EXPECT_EQ(convert_cz_terms(term), term + "(" + std::string(rule.label) + ")") << term;
  }
}

TEST(ConvertCzTermsRules, LongAndShortTransgressivesShareLabels) {
  std::set<std::string_view> transgressive_labels;
  // Rules 15 to 22 are the eight transgressive terms, so four labels mean that terms share them.
  // The range is tied to the order of the table: a rule inserted before number 15 shifts it.
  for (std::size_t i = 15; i < 23; ++i)
    transgressive_labels.insert(CZ_JP_REGEX_RULES[i].label);
  EXPECT_EQ(transgressive_labels.size(), 4u);
}

// The glossing scan decodes a character beyond ASCII only where it could
// begin a term: under simple case folding only KELVIN SIGN and LONG S fold
// into ASCII, and no term begins with "k" or "s".
TEST(ConvertCzTermsRules, NoTermBeginsWithALetterThatCharactersBeyondAsciiFoldTo) {
  // Walks the code points as bare numbers, surrogates included, since nothing is encoded here. A
  // Unicode update that folded one more character into ASCII would fail this loop and show that
  // the scan's shortcut no longer holds.
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
    if (unicode::simple_fold(c) < 0x80) {
      EXPECT_TRUE(c == 0x212A || c == 0x017F) << static_cast<std::uint32_t>(c);
    }
  }
  for (const GlossRule& rule : CZ_JP_REGEX_RULES) {
    // The first byte is the whole character when a term begins with an ASCII letter. It is folded
    // first so that a term with a capital K or S would be caught too.
    const char first = static_cast<char>(unicode::simple_fold(static_cast<char32_t>(rule.term[0])));
    EXPECT_TRUE(first != 'k' && first != 's') << rule.term;
  }
}

// The opening bracket of the first label is a word boundary, so the term matches again and the new
// label lands between the term and the old one. Callers must therefore gloss a text once.
TEST(ConvertCzTermsRules, GlossingTwiceAddsTheLabelAgain) {
  const std::string once = convert_cz_terms("2. pád");
  EXPECT_EQ(convert_cz_terms(once), "2. pád(２格・生格)(２格・生格)");
}

// ---------------------------------------------------------------------------
// find_whole_word_occurrences and highlight_word

struct OccurrenceCase {
  const char* name;
  std::string text;
  std::string word;
  // Half-open ranges counted in code points, not bytes: "ženy" at the start of a text is {0, 4}
  // although it takes five bytes.
  std::vector<CodePointSpan> expected;
};

void PrintTo(const OccurrenceCase& c, std::ostream* os) {
  *os << c.name;
}

class WholeWordOccurrences : public testing::TestWithParam<OccurrenceCase> {};

TEST_P(WholeWordOccurrences, FindsExpectedSpans) {
  EXPECT_EQ(find_whole_word_occurrences(GetParam().text, GetParam().word), GetParam().expected);
}

// Case is folded one character to one character, so the sharp s equals its own capital but never
// "ss". An underscore and a superscript digit count as word characters and block a match, as in
// "ženy_", while a combining accent does not. In "čč, ženy" the two letters, the comma and the
// space take offsets 0 to 3, so the span is {4, 8}.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeWordOccurrences,
    testing::Values(
        OccurrenceCase{"case_insensitive_whole_words",
                       "ženy ŽENY ženami ženy_ ženy\u00B2 xženy",
                       "ženy",
                       {{0, 4}, {5, 9}}},
        OccurrenceCase{"offsets_count_code_points", "čč, ženy", "ženy", {{4, 8}}},
        OccurrenceCase{"literal_full_stop", "1. pád, 1x pád", "1.", {{0, 2}}},
        OccurrenceCase{"preceded_by_digit", "21. pád", "1.", {}},
        OccurrenceCase{
            "sharp_s_marks_itself", "STRASSE straße Straße", "Straße", {{8, 14}, {15, 21}}},
        OccurrenceCase{"ss_never_matches_sharp_s", "ß", "ss", {}},
        OccurrenceCase{"ligature_never_matches_fi", "\uFB01", "fi", {}},
        OccurrenceCase{"capital_sharp_s_folds_simply", "\u00DF", "\u1E9E", {{0, 1}}},
        OccurrenceCase{"not_overlapping", "a a a", "a", {{0, 1}, {2, 3}, {4, 5}}},
        OccurrenceCase{"inside_a_longer_run", "aaaa", "aa", {}},
        OccurrenceCase{"combining_mark_is_not_a_word_char", "ženy\u0301", "ženy", {{0, 4}}},
        OccurrenceCase{"two_words", "nesl jsem, nesl  jsem", "nesl jsem", {{0, 9}}},
        OccurrenceCase{"empty_word", "pes", "", {}},
        OccurrenceCase{"word_longer_than_text", "pe", "pes", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second argument counts only when the first is empty. The result keeps its case because the
// search folds case itself.
TEST(HighlightWord, OriginalWordFirstThenQueryWordNormalisedNotFolded) {
  EXPECT_EQ(highlight_word("Straße", "pes"), "Straße");
  EXPECT_EQ(highlight_word("", "Pes"), "Pes");
  EXPECT_EQ(highlight_word("ženy  2", "pes"), "ženy");
  EXPECT_EQ(highlight_word("", ""), "");
  // The cells have had their runs of spaces collapsed, so the word must be collapsed the same way
  // or "nesl   jsem" would find nothing in them.
  const std::string word = highlight_word("nesl   jsem", "");
  EXPECT_EQ(find_whole_word_occurrences("nesl jsem", word), (std::vector<CodePointSpan>{{0, 9}}));
}

}  // namespace
}  // namespace zorvek::analysis

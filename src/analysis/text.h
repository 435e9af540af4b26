// Cell text preparation: space normalisation, glossing of Czech grammar terms
// with their Japanese names, and the whole-word search the highlight uses.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "html/stop_flag.h"

namespace zorvek::analysis {

struct GlossRule {
  std::string_view term;   // Czech, a space standing for flexible white space
  std::string_view label;  // Japanese
};

// The 24 terms in the order they are applied.
extern const std::array<GlossRule, 24> CZ_JP_REGEX_RULES;

// Evens out spacing and drops a number that ends the text after white space.
std::string _normalize_spaces(std::string_view t);
// `text`, with every ill-formed UTF-8 sequence replaced by U+FFFD when it
// has any: what the text rules read.
std::string well_formed_copy(std::string_view text);
// _normalize_spaces in place, for a well-formed UTF-8 text: a big cell needs
// no second copy.
void normalize_spaces_in_place(std::string& t);

// Normalises `text`, then follows every Czech grammar term in it with its
// Japanese label in parentheses.
std::string convert_cz_terms(std::string_view text);

// What convert_cz_terms gives, with the rules that glossed something in it.
struct GlossedText {
  std::string text;
  std::vector<std::size_t> rules;  // indices into CZ_JP_REGEX_RULES, ascending
};
// Raising `stop` ends the glossing early; the result is then empty.
GlossedText gloss_cz_terms(std::string_view text, html::StopFlag stop = {});
// gloss_cz_terms(_normalize_spaces(raw)), as a table cell is prepared, in one
// go: the text is read into code points once, not twice.
GlossedText gloss_cell(std::string_view raw, html::StopFlag stop = {});

// A half-open range of code points.
struct CodePointSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const CodePointSpan&) const = default;
};

// Whole-word, literal, case-insensitive (simple case folding) occurrences of
// `word` in `text`, left to right and not overlapping, neither preceded nor
// followed by a word character. Empty `word` finds nothing.
std::vector<CodePointSpan> find_whole_word_occurrences(std::string_view text,
                                                       std::string_view word);

// The word to mark in a table: `original_query_word` when not empty, else
// `query_word`, passed through `_normalize_spaces`. It is not case-folded:
// find_whole_word_occurrences ignores case by simple folding on its own, and
// folding first would keep a word such as "Straße" from marking itself.
std::string highlight_word(std::string_view original_query_word, std::string_view query_word);

}  // namespace zorvek::analysis

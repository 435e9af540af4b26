// The glossing table, space normalisation, and the whole-word search behind
// the query highlight.
#include "analysis/text.h"

#include "analysis/text_chars.h"
#include "unicode/unicode.h"

namespace zorvek::analysis {

using text_chars::fold;
using text_chars::is_decimal_digit;
using text_chars::is_white_space;
using text_chars::is_word_char;

// Terms are written with precomposed letters and single ordinary spaces; see
// gloss.cpp for what a space in a term matches. The order matters: each rule
// works on the text the rules before it produced.
// Constant-initialised, so it is ready before any other static needs it.
constinit const std::array<GlossRule, 24> CZ_JP_REGEX_RULES = {{
    {"jednotné číslo", "単数"},
    {"množné číslo", "複数"},
    {"1. pád", "１格・主格"},
    {"2. pád", "２格・生格"},
    {"3. pád", "３格・与格"},
    {"4. pád", "４格・対格"},
    {"5. pád", "５格・呼格"},
    {"6. pád", "６格・前置格"},
    {"7. pád", "７格・造格"},
    {"1. osoba", "1人称"},
    {"2. osoba", "2人称"},
    {"3. osoba", "3人称"},
    {"rozkazovací způsob", "命令形"},
    {"příčestí činné", "能動分詞・過去形"},
    {"příčestí trpné", "受動分詞"},
    {"přechodník přítomný, m.", "副動詞現在男性形"},
    {"přechodník přít., m.", "副動詞現在男性形"},
    {"přechodník přítomný, ž. + s.", "副動詞現在女性・中性形"},
    {"přechodník přít., ž. + s.", "副動詞現在女性・中性形"},
    {"přechodník minulý, m.", "副動詞過去男性形"},
    {"přechodník min., m.", "副動詞過去男性形"},
    {"přechodník minulý, ž. + s.", "副動詞過去女性・中性形"},
    {"přechodník min., ž. + s.", "副動詞過去女性・中性形"},
    {"verbální substantivum", "動名詞"},
}};

namespace {

// The byte length of the space at `t[i]` that evening out turns into an
// ordinary space or keeps (a space or a tab), or 0: the three spaces of
// typeset text that read as an ordinary space are U+00A0 (C2 A0), U+2009
// (E2 80 89) and U+202F (E2 80 AF). Continuation bytes never equal a lead
// byte, so a well-formed text is only ever matched at a character's start.
std::size_t space_length(std::string_view t, std::size_t i, bool& soft) {
  const auto byte = static_cast<unsigned char>(t[i]);
  soft = false;
  if (byte == ' ' || byte == '\t') return 1;
  soft = true;
  if (byte == 0xC2) return i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0xA0 ? 2 : 0;
  if (byte != 0xE2 || i + 2 >= t.size() || static_cast<unsigned char>(t[i + 1]) != 0x80) return 0;
  const auto last = static_cast<unsigned char>(t[i + 2]);
  return last == 0x89 || last == 0xAF ? 3 : 0;
}

// Makes soft spaces in `t` ordinary and every run of two or more spaces and
// tabs one space; a lone tab stays a tab. Works in place: the text only
// shrinks, so what is written never overtakes what is still to be read.
void even_out_spaces(std::string& t) {
  std::size_t written = 0;
  bool soft = false;
  for (std::size_t i = 0; i < t.size();) {
    const std::size_t length = space_length(t, i, soft);
    if (length == 0) {
      t[written++] = t[i++];
      continue;
    }
    const char first = soft ? ' ' : t[i];
    std::size_t end = i + length;
    std::size_t run = 1;
    for (std::size_t next = 0; end < t.size() && (next = space_length(t, end, soft)) != 0; ++run)
      end += next;
    t[written++] = run >= 2 ? ' ' : first;
    i = end;
  }
  t.resize(written);
}

// The code point that ends the well-formed, non-empty `t`, and its length.
char32_t last_char(std::string_view t, std::size_t& length) {
  length = 1;
  while (length < t.size() && length < 4 &&
         (static_cast<unsigned char>(t[t.size() - length]) & 0xC0) == 0x80)
    ++length;
  std::size_t pos = t.size() - length;
  return unicode::decode_utf8(t, pos);
}

// The length of `t` without a final number that follows white space, and
// without that white space.
std::size_t length_without_trailing_number(std::string_view t) {
  std::size_t length = 0;
  std::size_t digits_begin = t.size();
  while (digits_begin > 0 && is_decimal_digit(last_char(t.substr(0, digits_begin), length)))
    digits_begin -= length;
  if (digits_begin == t.size() || digits_begin == 0 ||
      !is_white_space(last_char(t.substr(0, digits_begin), length))) {
    return t.size();
  }
  std::size_t space_begin = digits_begin;
  while (space_begin > 0 && is_white_space(last_char(t.substr(0, space_begin), length)))
    space_begin -= length;
  return space_begin;
}

}  // namespace

std::string well_formed_copy(std::string_view text) {
  return unicode::is_well_formed_utf8(text) ? std::string(text) : unicode::sanitize_utf8(text);
}

void normalize_spaces_in_place(std::string& t) {
  even_out_spaces(t);
  const std::string_view trimmed = unicode::trim(t);
  const auto begin = static_cast<std::size_t>(trimmed.data() - t.data());
  const std::size_t length = length_without_trailing_number(trimmed);
  t.erase(begin + length);
  t.erase(0, begin);
}

std::string _normalize_spaces(std::string_view t) {
  if (t.empty()) return {};
  std::string normalized = well_formed_copy(t);
  normalize_spaces_in_place(normalized);
  return normalized;
}

std::vector<CodePointSpan> find_whole_word_occurrences(std::string_view text,
                                                       std::string_view word) {
  std::vector<CodePointSpan> spans;
  if (word.empty()) return spans;
  const std::u32string folded_word = text_chars::fold_all(unicode::to_utf32(word));
  const std::u32string haystack = unicode::to_utf32(text);
  const std::size_t n = haystack.size();
  for (std::size_t pos = 0; pos + folded_word.size() <= n;) {
    const std::size_t end = pos + folded_word.size();
    const bool whole = (pos == 0 || !is_word_char(haystack[pos - 1])) &&
                       (end == n || !is_word_char(haystack[end]));
    if (whole && text_chars::folded_equal_at(haystack, pos, folded_word)) {
      spans.push_back({pos, end});
      pos = end;
    } else {
      ++pos;
    }
  }
  return spans;
}

std::string highlight_word(std::string_view original_query_word, std::string_view query_word) {
  return _normalize_spaces(original_query_word.empty() ? query_word : original_query_word);
}

}  // namespace zorvek::analysis

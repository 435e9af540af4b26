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

// The three spaces of typeset text that read as an ordinary space.
bool is_soft_space(char32_t c) {
  return c == 0x00A0 || c == 0x2009 || c == 0x202F;
}

// Makes soft spaces in `t` ordinary and every run of two or more spaces and
// tabs one space; a lone tab stays a tab. Works in place: the text only
// shrinks, so what is written never overtakes what is still to be read.
void even_out_spaces(std::u32string& t) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < t.size();) {
    const char32_t c = is_soft_space(t[i]) ? U' ' : t[i];
    if (c != U' ' && c != U'\t') {
      t[written++] = c;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < t.size() && (t[end] == U' ' || t[end] == U'\t' || is_soft_space(t[end])))
      ++end;
    t[written++] = (end - i >= 2) ? U' ' : c;
    i = end;
  }
  t.resize(written);
}

std::u32string_view trim_u32(std::u32string_view t) {
  std::size_t begin = 0;
  std::size_t end = t.size();
  while (begin < end && is_white_space(t[begin]))
    ++begin;
  while (end > begin && is_white_space(t[end - 1]))
    --end;
  return t.substr(begin, end - begin);
}

// The length of `t` without a final number that follows white space, and
// without that white space.
std::size_t length_without_trailing_number(std::u32string_view t) {
  std::size_t digits_begin = t.size();
  while (digits_begin > 0 && is_decimal_digit(t[digits_begin - 1]))
    --digits_begin;
  if (digits_begin == t.size() || digits_begin == 0 || !is_white_space(t[digits_begin - 1])) {
    return t.size();
  }
  std::size_t space_begin = digits_begin;
  while (space_begin > 0 && is_white_space(t[space_begin - 1]))
    --space_begin;
  return space_begin;
}

}  // namespace

void normalize_spaces_in_place(std::u32string& t) {
  even_out_spaces(t);
  const std::u32string_view trimmed = trim_u32(t);
  const std::size_t begin = static_cast<std::size_t>(trimmed.data() - t.data());
  const std::size_t length = length_without_trailing_number(trimmed);
  t.erase(begin + length);
  t.erase(0, begin);
}

std::u32string normalize_spaces_u32(std::u32string_view t) {
  std::u32string out(t);
  normalize_spaces_in_place(out);
  return out;
}

std::string _normalize_spaces(std::string_view t) {
  if (t.empty()) return {};
  return unicode::to_utf8(normalize_spaces_u32(unicode::to_utf32(t)));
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

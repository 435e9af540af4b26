// Character tests and simple case folding over UTF-32 for the text rules.
#pragma once

#include <string>
#include <string_view>

#include "unicode/unicode.h"

namespace zorvek::analysis::text_chars {

// The character classes, under the names the text code uses.
inline char32_t fold(char32_t c) {
  return unicode::simple_fold(c);
}
using unicode::is_decimal_digit;
using unicode::is_white_space;
using unicode::is_word_char;

// Whether `text` from `pos` on equals `folded_word` under simple case folding.
inline bool folded_equal_at(std::u32string_view text, std::size_t pos,
                            std::u32string_view folded_word) {
  if (text.size() - pos < folded_word.size()) return false;
  for (std::size_t i = 0; i < folded_word.size(); ++i) {
    if (fold(text[pos + i]) != folded_word[i]) return false;
  }
  return true;
}

inline std::u32string fold_all(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out)
    c = fold(c);
  return out;
}

}  // namespace zorvek::analysis::text_chars

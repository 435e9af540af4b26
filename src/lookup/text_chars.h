// Character tests and case folding over UTF-32 with an ASCII fast path.
//
// The cell texts of the handbook are mostly ASCII; these small inline helpers
// answer for ASCII on the spot and ask ICU (through lookup/unicode) only for
// the rest, which keeps the per-cell text work cheap.
#pragma once

#include <string>
#include <string_view>

#include "lookup/unicode/unicode.h"

namespace zorvek::lookup::text_chars {

// Simple (one-to-one) case folding.
inline char32_t fold(char32_t c) {
  if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
  return unicode::simple_fold(c);
}

// Letter or number (general category L or N) or the underscore.
inline bool is_word_char(char32_t c) {
  if (c < 0x80) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           c == U'_';
  }
  return unicode::is_word_char(c);
}

// General category Nd.
inline bool is_decimal_digit(char32_t c) {
  if (c < 0x80) return c >= U'0' && c <= U'9';
  return unicode::is_decimal_digit(c);
}

inline bool is_white_space(char32_t c) {
  return unicode::is_white_space(c);
}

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

}  // namespace zorvek::lookup::text_chars

// Token search in cell texts, which for a layout table can be the text of a
// whole page, so it is one pass over the bytes without a lower-cased copy.
//
// Lower-casing maps one character to one character, with two exceptions that
// cannot touch a token: U+0130 becomes "i" and U+0307, and no token holds
// either; a capital sigma becomes σ or ς by context, and no token holds
// either. So a token occurs in the lower-cased text exactly where a run of
// characters lower-cases, one by one, to the token's characters. No character
// outside ASCII lower-cases to a token's first character (a digit, or j, m,
// r, p or v), so only the ASCII bytes that start a token in either case need
// a closer look.
#include "analysis/gram_tokens.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "unicode/unicode.h"

namespace zorvek::analysis {

namespace {

constexpr char32_t kCapitalDottedI = 0x0130;
constexpr char32_t kNeverInToken = 0;

constexpr char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// For every byte, the tokens whose first character it is, in either case.
constexpr std::array<GramTokenSet, 256> tokens_by_first_byte() {
  std::array<GramTokenSet, 256> table{};
  for (std::size_t i = 0; i < GRAM_TOKENS.size(); ++i) {
    const char first = GRAM_TOKENS[i][0];
    table[static_cast<unsigned char>(first)] |= GramTokenSet(1u << i);
    table[static_cast<unsigned char>(ascii_upper(first))] |= GramTokenSet(1u << i);
  }
  return table;
}
constexpr std::array<GramTokenSet, 256> kTokensByFirstByte = tokens_by_first_byte();

// For every token, the byte that its second character's UTF-8 form begins
// with, in lower and in upper case; a cheap test before the full comparison.
// Czech capitals such as Ř share their first byte with the small letter.
constexpr std::array<std::array<char, 2>, GRAM_TOKENS.size()> second_bytes() {
  std::array<std::array<char, 2>, GRAM_TOKENS.size()> out{};
  for (std::size_t i = 0; i < GRAM_TOKENS.size(); ++i) {
    out[i] = {GRAM_TOKENS[i][1], ascii_upper(GRAM_TOKENS[i][1])};
  }
  return out;
}
constexpr std::array<std::array<char, 2>, GRAM_TOKENS.size()> kSecondBytes = second_bytes();

const std::array<std::u32string, GRAM_TOKENS.size()>& tokens_as_code_points() {
  static const std::array<std::u32string, GRAM_TOKENS.size()> tokens = [] {
    std::array<std::u32string, GRAM_TOKENS.size()> out;
    for (std::size_t i = 0; i < GRAM_TOKENS.size(); ++i)
      out[i] = unicode::to_utf32(GRAM_TOKENS[i]);
    return out;
  }();
  return tokens;
}

// The lower-case mapping of every two-byte character (U+0080..U+07FF); Czech
// letters are all here, so they are lower-cased without asking ICU.
const std::array<char16_t, 0x800>& two_byte_lower_case() {
  static const std::array<char16_t, 0x800> table = [] {
    std::array<char16_t, 0x800> lower{};
    for (char32_t c = 0x80; c < 0x800; ++c) {
      lower[c] = static_cast<char16_t>(u_tolower(static_cast<UChar32>(c)));
    }
    lower[kCapitalDottedI] = kNeverInToken;
    return lower;
  }();
  return table;
}

// Decodes the character at `pos`, moves past it and returns its lower-case
// form, or kNeverInToken for U+0130, whose two-character form no token holds.
char32_t next_lower_char(std::string_view text, std::size_t& pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    ++pos;
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
  }
  if (byte >= 0xC2 && byte <= 0xDF && pos + 1 < text.size()) {
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if ((second & 0xC0) == 0x80) {
      pos += 2;
      return two_byte_lower_case()[((byte & 0x1Fu) << 6) | (second & 0x3Fu)];
    }
  }
  const char32_t c = unicode::decode_utf8(text, pos);
  if (c == kCapitalDottedI) return kNeverInToken;
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

// Where `token` ends when it starts at `pos`, or 0 when it does not start there.
std::size_t token_end_at(std::string_view text, std::size_t pos, std::u32string_view token) {
  for (const char32_t expected : token) {
    if (pos >= text.size() || next_lower_char(text, pos) != expected) return 0;
  }
  return pos;
}

// The tokens that may start at `pos`, by its first two bytes.
GramTokenSet candidates_at(std::string_view text, std::size_t pos) {
  GramTokenSet candidates = kTokensByFirstByte[static_cast<unsigned char>(text[pos])];
  if (candidates == 0 || pos + 1 >= text.size()) return 0;
  const char second = text[pos + 1];
  for (GramTokenSet rest = candidates; rest != 0; rest &= GramTokenSet(rest - 1)) {
    const int i = std::countr_zero(rest);
    if (second != kSecondBytes[i][0] && second != kSecondBytes[i][1])
      candidates &= GramTokenSet(~(1u << i));
  }
  return candidates;
}

}  // namespace

GramTokenSet gram_tokens_in_cell(std::string_view cell) {
  const auto& tokens = tokens_as_code_points();
  GramTokenSet found = 0;
  for (std::size_t pos = 0; pos < cell.size(); ++pos) {
    GramTokenSet candidates = kTokensByFirstByte[static_cast<unsigned char>(cell[pos])] & ~found;
    while (candidates != 0) {
      const int i = std::countr_zero(candidates);
      candidates &= GramTokenSet(candidates - 1);
      if (pos + 1 >= cell.size()) continue;
      const char second = cell[pos + 1];
      if (second != kSecondBytes[i][0] && second != kSecondBytes[i][1]) continue;
      if (token_end_at(cell, pos, tokens[i]) != 0) found |= GramTokenSet(1u << i);
    }
  }
  return found;
}

GramTokenFinder::GramTokenFinder(std::string_view text, html::StopFlag stop) {
  const auto& tokens = tokens_as_code_points();
  for (std::size_t pos = 0; pos < text.size() && !stop.poll(); ++pos) {
    for (GramTokenSet candidates = candidates_at(text, pos); candidates != 0;
         candidates &= GramTokenSet(candidates - 1)) {
      const int i = std::countr_zero(candidates);
      const std::size_t end = token_end_at(text, pos, tokens[i]);
      if (end == 0) continue;
      occurrences_[i].begins.push_back(pos);
      occurrences_[i].least_end_from.push_back(end);
    }
  }
  // Ends need not grow with begins: an upper-case letter can be longer in
  // UTF-8 than its small form (the Kelvin sign against k).
  for (Occurrences& found : occurrences_) {
    for (std::size_t i = found.least_end_from.size(); i-- > 1;)
      found.least_end_from[i - 1] = std::min(found.least_end_from[i - 1], found.least_end_from[i]);
  }
}

GramTokenSet GramTokenFinder::tokens_in(std::size_t begin, std::size_t end) const {
  GramTokenSet found = 0;
  for (std::size_t i = 0; i < occurrences_.size(); ++i) {
    const Occurrences& token = occurrences_[i];
    const auto first = std::lower_bound(token.begins.begin(), token.begins.end(), begin);
    if (first == token.begins.end()) continue;
    if (token.least_end_from[first - token.begins.begin()] <= end) found |= GramTokenSet(1u << i);
  }
  return found;
}

}  // namespace zorvek::analysis

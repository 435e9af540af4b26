// Token search in cell texts, which for a layout table can be the text of a
// whole page: one pass to lower-case, one pass to find the tokens.
#include "lookup/gram_tokens.h"

#include <unicode/uchar.h>

#include <array>
#include <bit>

#include "lookup/analysis.h"
#include "lookup/unicode/unicode.h"

namespace zorvek::lookup {

namespace {

static_assert(GRAM_TOKENS.size() <= 16, "GramTokenSet has 16 bits");

constexpr char32_t kCapitalDottedI = 0x0130;  // lower-cases to "i" + U+0307
constexpr char32_t kCombiningDotAbove = 0x0307;

// For every byte, the tokens that begin with it. UTF-8 is self-synchronising
// and the tokens are well-formed, so a byte-wise comparison finds exactly the
// code-point matches.
constexpr std::array<GramTokenSet, 256> tokens_by_first_byte() {
  std::array<GramTokenSet, 256> table{};
  for (std::size_t i = 0; i < GRAM_TOKENS.size(); ++i) {
    table[static_cast<unsigned char>(GRAM_TOKENS[i][0])] |= GramTokenSet(1u << i);
  }
  return table;
}
constexpr std::array<GramTokenSet, 256> kTokensByFirstByte = tokens_by_first_byte();

}  // namespace

void lower_case_for_tokens(std::string_view text, std::string& out) {
  // Lower-casing grows a character's UTF-8 form by at most half (two bytes
  // becoming three, as for U+0130 and U+023A), so half again the input is
  // always room enough; the ASCII runs are written straight into it.
  const std::size_t start = out.size();
  out.resize(start + text.size() + text.size() / 2 + 4);
  char* write = out.data() + start;
  std::string utf8;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      *write++ = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
      ++pos;
      continue;
    }
    const char32_t c = unicode::decode_utf8(text, pos);
    utf8.clear();
    if (c == kCapitalDottedI) {
      utf8 += 'i';
      unicode::append_utf8(utf8, kCombiningDotAbove);
    } else {
      // Apart from U+0130 and the final sigma, the full lower-case mapping of
      // the root locale is the simple one-to-one mapping.
      unicode::append_utf8(utf8, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))));
    }
    for (char b : utf8)
      *write++ = b;
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
}

GramTokenSet gram_tokens_in_cell(std::string_view cell, std::string& scratch) {
  scratch.clear();
  lower_case_for_tokens(cell, scratch);
  const std::string_view lower = scratch;
  GramTokenSet found = 0;
  for (std::size_t pos = 0; pos < lower.size(); ++pos) {
    GramTokenSet candidates = kTokensByFirstByte[static_cast<unsigned char>(lower[pos])] & ~found;
    while (candidates != 0) {
      const int i = std::countr_zero(candidates);
      candidates &= GramTokenSet(candidates - 1);
      if (lower.substr(pos, GRAM_TOKENS[i].size()) == GRAM_TOKENS[i])
        found |= GramTokenSet(1u << i);
    }
  }
  return found;
}

}  // namespace zorvek::lookup

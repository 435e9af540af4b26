// The token search must agree with "lower-case the whole cell, then look for
// each token", the plain reading of the scoring rule.
#include "analysis/gram_tokens.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "unicode/unicode.h"

namespace zorvek::analysis {
namespace {

// The slow but plain oracle for the tests below: it lower-cases the whole cell and sets bit i when
// GRAM_TOKENS[i] occurs anywhere as a substring, so tokens 0 and 2 give 1 | 4 = 5.
GramTokenSet reference_tokens(std::string_view cell) {
  const std::string lower = unicode::to_lower(cell);
  GramTokenSet found = 0;
  for (std::size_t i = 0; i < GRAM_TOKENS.size(); ++i) {
    if (lower.find(GRAM_TOKENS[i]) != std::string::npos) found |= GramTokenSet(1u << i);
  }
  return found;
}

// Equality with a single bit also demands that no token contains another one.
TEST(GramTokens, FindsEveryTokenAndNoOther) {
  for (std::size_t i = 0; i < GRAM_TOKENS.size(); ++i) {
    const std::string cell = "x " + std::string(GRAM_TOKENS[i]) + " y";
    EXPECT_EQ(gram_tokens_in_cell(cell), GramTokenSet(1u << i)) << cell;
  }
}

// Every character whose lower-case form is a token's character, put in that
// character's place, still lets the token be found.
TEST(GramTokens, EveryCharacterThatLowerCasesIntoATokenCounts) {
  for (const std::string_view token : GRAM_TOKENS) {
    const std::u32string chars = unicode::to_utf32(token);
    for (UChar32 c = 0x80; c <= 0x10FFFF; ++c) {
      // Surrogates are not characters and have no well-formed UTF-8 encoding.
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const auto lower = static_cast<char32_t>(u_tolower(c));
      for (std::size_t k = 0; k < chars.size(); ++k) {
        // A character that is its own lower case matches too, which gives the unchanged token. A
        // letter occurring twice in a token is replaced at one place at a time.
        if (lower != chars[k]) continue;
        std::u32string variant = chars;
        variant[k] = static_cast<char32_t>(c);
        const std::string cell = unicode::to_utf8(variant);
        // Checks the premise first: lower-casing the whole string must agree with the
        // per-character u_tolower, or the comparison below would not exercise a hidden token.
        ASSERT_EQ(unicode::to_lower(cell), token) << "U+" << std::hex << c;
        EXPECT_EQ(gram_tokens_in_cell(cell), reference_tokens(cell)) << "U+" << std::hex << c;
      }
    }
  }
}

TEST(GramTokens, AgreesWithLowerCasingTheWholeCell) {
  // Fragments such as "1", "." and "pád" let tokens form across piece borders, and cut-off UTF-8
  // sequences land beside them.
  const std::vector<std::string> pieces = {
      "1. pád",   "2.",     " ",        "pád",      "PÁD",        "Pád",        "p",
      "P",        "1",      "7",        ".",        "\u00A0",     "jednotné",   "JEDNOTNÉ",
      " číslo",   " ČÍSLO", "množné",   "MNOŽNÉ",   "osoba",      "OSOBA",      "rozkazovací",
      " způsob",  "ZPŮSOB", "příčestí", "PŘÍČESTÍ", "přechodník", "PŘECHODNÍK", "verbální",
      "VERBÁLNÍ", "\u0130", "\u03A3",   "\u212A",   "\u0301",     "a\u0301",    "\u00C1",
      "\u0158",   "\u0159", "\u1E9E",   "\uFF11",   "\xC3",       "\xE2\x82",   "v",
      "V",        "j",      "m",        "r",        "í",          "Í"};
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937 random(20240917);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  // Length 0 covers the empty cell.
  std::uniform_int_distribution<int> length(0, 12);
  for (int round = 0; round < 100000; ++round) {
    std::string cell;
    for (int n = length(random); n > 0; --n)
      cell += pieces[pick(random)];
    cell = unicode::sanitize_utf8(cell);  // cell texts are well-formed
    ASSERT_EQ(gram_tokens_in_cell(cell), reference_tokens(cell)) << cell;
  }
}

}  // namespace
}  // namespace zorvek::analysis

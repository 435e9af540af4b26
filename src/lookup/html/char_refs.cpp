#include "lookup/html/char_refs.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace zorvek::html::detail {

namespace {

constexpr NamedReference kNamedReferences[] = {
#include "lookup/html/named_entities.inc"
};

constexpr bool is_sorted_bytewise() {
  for (std::size_t i = 1; i < std::size(kNamedReferences); ++i) {
    if (!(kNamedReferences[i - 1].name < kNamedReferences[i].name)) return false;
  }
  return true;
}
static_assert(is_sorted_bytewise(), "named_entities.inc must be sorted; rerun the generator");

// Code points that numeric references in 0x80..0x9F stand for; zero means the
// number is kept as it is.
constexpr std::array<char16_t, 32> kC1Replacements = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

}  // namespace

const NamedReference* longest_named_reference(std::string_view text) {
  // Every entry in [lo, hi) shares the first k characters of `text`. Because
  // the table is sorted, an entry of exactly k characters is the first of the
  // range; it is the best match so far, and the search goes on for a longer
  // one.
  const NamedReference* lo = std::begin(kNamedReferences);
  const NamedReference* hi = std::end(kNamedReferences);
  const NamedReference* best = nullptr;
  for (std::size_t k = 0;; ++k) {
    if (lo != hi && lo->name.size() == k) {
      best = lo;
      ++lo;
    }
    if (k == text.size() || lo == hi) break;
    const char c = text[k];
    lo = std::partition_point(lo, hi, [&](const NamedReference& r) { return r.name[k] < c; });
    hi = std::partition_point(lo, hi, [&](const NamedReference& r) { return r.name[k] == c; });
  }
  return best;
}

char32_t numeric_reference_value(std::uint32_t code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
  if (code >= 0x80 && code <= 0x9F && kC1Replacements[code - 0x80] != 0) {
    return kC1Replacements[code - 0x80];
  }
  return code;
}

}  // namespace zorvek::html::detail

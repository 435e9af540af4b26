#include "html/char_refs.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace zorvek::html::detail {

namespace {

constexpr NamedReference kNamedReferences[] = {
#include "html/named_entities.inc"
};

constexpr bool is_sorted_bytewise() {
  for (std::size_t i = 1; i < std::size(kNamedReferences); ++i) {
    if (!(kNamedReferences[i - 1].name < kNamedReferences[i].name)) return false;
  }
  return true;
}
static_assert(is_sorted_bytewise(), "named_entities.inc must be sorted; rerun the generator");

// For each ASCII byte, the entries whose name starts with it, so the search
// starts from a range of a few dozen entries rather than the whole table.
struct Range {
  std::uint16_t begin = 0;
  std::uint16_t end = 0;
};

constexpr std::array<Range, 128> make_first_char_index() {
  std::array<Range, 128> index{};
  for (std::size_t i = 0; i < std::size(kNamedReferences); ++i) {
    Range& range = index[static_cast<unsigned char>(kNamedReferences[i].name[0])];
    if (range.begin == range.end) range.begin = static_cast<std::uint16_t>(i);
    range.end = static_cast<std::uint16_t>(i + 1);
  }
  return index;
}

constexpr std::array<Range, 128> kFirstCharIndex = make_first_char_index();

// Code points that numeric references in 0x80..0x9F stand for; zero means the
// number is kept as it is.
constexpr std::array<char16_t, 32> kC1Replacements = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

}  // namespace

namespace {

constexpr std::size_t kLongestName = 32;  // "CounterClockwiseContourIntegral;"

constexpr bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// FNV-1a, for the hash index of the names that end in ';'.
constexpr std::uint32_t kHashBasis = 2166136261u;
constexpr std::uint32_t hash_step(std::uint32_t hash, char c) {
  return (hash ^ static_cast<unsigned char>(c)) * 16777619u;
}

constexpr std::size_t kHashSlots = 4096;  // a power of two, about twice the names

// Open addressing with linear probing; a slot holds an entry's index + 1, or
// zero when empty. Built at compile time.
constexpr std::array<std::uint16_t, kHashSlots> make_hash_index() {
  std::array<std::uint16_t, kHashSlots> slots{};
  for (std::size_t i = 0; i < std::size(kNamedReferences); ++i) {
    const std::string_view name = kNamedReferences[i].name;
    if (name.back() != ';') continue;
    std::uint32_t hash = kHashBasis;
    for (char c : name)
      hash = hash_step(hash, c);
    std::size_t slot = hash & (kHashSlots - 1);
    while (slots[slot] != 0)
      slot = (slot + 1) & (kHashSlots - 1);
    slots[slot] = static_cast<std::uint16_t>(i + 1);
  }
  return slots;
}

constexpr std::array<std::uint16_t, kHashSlots> kHashIndex = make_hash_index();

// The common case, "&name;" with the whole name in the table: one hash probe.
// When "name;" is in the table no longer match can exist, since names hold
// only letters and digits before their ';'.
const NamedReference* whole_name_with_semicolon(std::string_view text) {
  std::uint32_t hash = kHashBasis;
  std::size_t length = 0;
  while (length < text.size() && length < kLongestName && is_name_char(text[length])) {
    hash = hash_step(hash, text[length++]);
  }
  if (length == text.size() || text[length] != ';') return nullptr;
  hash = hash_step(hash, ';');
  const std::string_view name = text.substr(0, length + 1);
  for (std::size_t slot = hash & (kHashSlots - 1); kHashIndex[slot] != 0;
       slot = (slot + 1) & (kHashSlots - 1)) {
    const NamedReference& entry = kNamedReferences[kHashIndex[slot] - 1];
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

const NamedReference* longest_named_reference(std::string_view text) {
  if (const NamedReference* whole = whole_name_with_semicolon(text)) return whole;
  if (text.empty() || static_cast<unsigned char>(text[0]) >= 128) return nullptr;
  const Range first = kFirstCharIndex[static_cast<unsigned char>(text[0])];

  // Every entry in [lo, hi) shares the first k characters of `text`. Because
  // the table is sorted, an entry of exactly k characters is the first of the
  // range; it is the best match so far, and the search goes on for a longer
  // one.
  const NamedReference* lo = std::begin(kNamedReferences) + first.begin;
  const NamedReference* hi = std::begin(kNamedReferences) + first.end;
  const NamedReference* best = nullptr;
  for (std::size_t k = 1;; ++k) {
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

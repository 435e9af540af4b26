// The spellings a word typed without Czech diacritics may have stood for:
// "zena" for "žena", "kun" for "kůň".
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace zorvek::spelling {

// Whether `word` holds a letter with a Czech diacritic (á č ď é ě í ň ó ř š ť
// ú ů ý ž, either case) or a combining acute, caron or ring above. Such a word
// was typed with diacritics, so it is not second-guessed.
bool has_czech_diacritics(std::string_view word);

// `c` without its Czech diacritic (á → a, Ů → U, ě → e); any other character
// as it is.
char32_t plain_letter(char32_t c);

// Called with each variant (UTF-8) and its number of changed letters; returns
// false to stop the enumeration.
using VariantVisitor = std::function<bool(std::string_view variant, std::size_t changes)>;

// Visits the spellings of `word` that differ from it only by Czech diacritics
// (a→á, c→č, d→ď, e→é/ě, i→í, n→ň, o→ó, r→ř, s→š, t→ť, u→ú/ů, y→ý, z→ž, and
// the same in upper case), the word itself excluded. Each variant costs a
// dictionary check, so those that Czech spelling rules out are skipped: ě only
// after b, d, f, m, n, p, t, v; no ď, ť, ň before e or i; no ů first.
// Variants come with one changed letter first, then two, and so on, so that
// the `cap` (how many are visited at most) cuts off only the least likely
// ones; the number of variants grows exponentially with the word's length,
// and a long word must not stall the lookup.
void for_each_diacritic_variant(std::string_view word, std::size_t cap,
                                const VariantVisitor& visit);

}  // namespace zorvek::spelling

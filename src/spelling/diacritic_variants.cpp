#include "spelling/diacritic_variants.h"

#include <algorithm>
#include <string>
#include <vector>

#include "unicode/unicode.h"

namespace zorvek::spelling {

namespace {

struct LetterVariants {
  char32_t plain;
  std::u32string_view marked;  // the same letter with each Czech diacritic it takes
};

constexpr LetterVariants kLetterVariants[] = {
    {U'a', U"á"}, {U'c', U"č"}, {U'd', U"ď"}, {U'e', U"éě"}, {U'i', U"í"},  {U'n', U"ň"},
    {U'o', U"ó"}, {U'r', U"ř"}, {U's', U"š"}, {U't', U"ť"},  {U'u', U"úů"}, {U'y', U"ý"},
    {U'z', U"ž"}, {U'A', U"Á"}, {U'C', U"Č"}, {U'D', U"Ď"},  {U'E', U"ÉĚ"}, {U'I', U"Í"},
    {U'N', U"Ň"}, {U'O', U"Ó"}, {U'R', U"Ř"}, {U'S', U"Š"},  {U'T', U"Ť"},  {U'U', U"ÚŮ"},
    {U'Y', U"Ý"}, {U'Z', U"Ž"},
};

constexpr std::u32string_view kCombiningMarks = U"\u0301\u030C\u030A";  // acute, caron, ring

std::u32string_view marked_forms(char32_t c) {
  for (const auto& letter : kLetterVariants) {
    if (letter.plain == c) return letter.marked;
  }
  return {};
}

char32_t lower_ascii(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

// The marked forms of the letter at `index` that Czech spelling can have
// there; the others are never checked. Each rule looks only at the typed
// letters beside it, which keep their base letter in every variant.
//   ě is written only after b, d, f, m, n, p, t, v;
//   ď, ť, ň are not written before e or i (the vowel carries the softness:
//     dě, ti, ni), whatever mark the vowel gets;
//   ů does not begin a word.
std::u32string possible_marks(std::u32string_view word, std::size_t index) {
  const auto is_one_of = [](char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
  };
  const char32_t before = index > 0 ? lower_ascii(word[index - 1]) : U'\0';
  const char32_t after = index + 1 < word.size() ? lower_ascii(word[index + 1]) : U'\0';
  std::u32string marks;
  for (const char32_t mark : marked_forms(word[index])) {
    if (is_one_of(mark, U"ěĚ") && !is_one_of(before, U"bdfmnptv")) continue;
    if (is_one_of(mark, U"ďťňĎŤŇ") && is_one_of(after, U"ei")) continue;
    if (is_one_of(mark, U"ůŮ") && index == 0) continue;
    marks += mark;
  }
  return marks;
}

bool is_marked_letter(char32_t c) {
  return std::any_of(std::begin(kLetterVariants), std::end(kLetterVariants),
                     [c](const LetterVariants& letter) {
                       return letter.marked.find(c) != std::u32string_view::npos;
                     });
}

// A letter of the word that has marked forms, and where it stands.
struct Changeable {
  std::size_t index;
  std::u32string marked;
};

// Walks the variants that change exactly the letters `chosen` (indices into
// `changeable`), as a counter over each letter's marked forms.
class ChosenLettersWalk {
 public:
  ChosenLettersWalk(std::u32string& variant, const std::vector<Changeable>& changeable,
                    const std::vector<std::size_t>& chosen)
      : variant_(variant), changeable_(changeable), chosen_(chosen), digits_(chosen.size(), 0) {}

  // Visits every variant; false when `visit` or the budget stopped it.
  bool run(std::size_t& budget, const VariantVisitor& visit) {
    const std::u32string original = variant_;
    bool more = true;
    while (more) {
      if (budget == 0) return false;
      --budget;
      for (std::size_t k = 0; k < chosen_.size(); ++k) {
        const Changeable& letter = changeable_[chosen_[k]];
        variant_[letter.index] = letter.marked[digits_[k]];
      }
      if (!visit(unicode::to_utf8(variant_), chosen_.size())) return false;
      more = advance();
    }
    variant_ = original;
    return true;
  }

 private:
  bool advance() {
    for (std::size_t k = chosen_.size(); k-- > 0;) {
      if (++digits_[k] < changeable_[chosen_[k]].marked.size()) return true;
      digits_[k] = 0;
    }
    return false;
  }

  std::u32string& variant_;
  const std::vector<Changeable>& changeable_;
  const std::vector<std::size_t>& chosen_;
  std::vector<std::size_t> digits_;
};

// The next combination of `chosen.size()` indices out of `total` in
// lexicographic order; false after the last.
bool next_combination(std::vector<std::size_t>& chosen, std::size_t total) {
  const std::size_t count = chosen.size();
  for (std::size_t k = count; k-- > 0;) {
    if (chosen[k] < total - count + k) {
      ++chosen[k];
      for (std::size_t j = k + 1; j < count; ++j)
        chosen[j] = chosen[j - 1] + 1;
      return true;
    }
  }
  return false;
}

}  // namespace

char32_t plain_letter(char32_t c) {
  if (c < 0x80) return c;
  for (const auto& letter : kLetterVariants) {
    if (letter.marked.find(c) != std::u32string_view::npos) return letter.plain;
  }
  return c;
}

bool has_czech_diacritics(std::string_view word) {
  for (const char32_t c : unicode::to_utf32(word)) {
    if (is_marked_letter(c) || kCombiningMarks.find(c) != std::u32string_view::npos) return true;
  }
  return false;
}

void for_each_diacritic_variant(std::string_view word, std::size_t cap,
                                const VariantVisitor& visit) {
  std::u32string variant = unicode::to_utf32(word);
  std::vector<Changeable> changeable;
  for (std::size_t i = 0; i < variant.size(); ++i) {
    std::u32string marked = possible_marks(variant, i);
    if (!marked.empty()) changeable.push_back({i, std::move(marked)});
  }
  std::size_t budget = cap;
  for (std::size_t changes = 1; changes <= changeable.size(); ++changes) {
    std::vector<std::size_t> chosen(changes);
    for (std::size_t k = 0; k < changes; ++k)
      chosen[k] = k;
    do {
      if (!ChosenLettersWalk(variant, changeable, chosen).run(budget, visit)) return;
    } while (next_combination(chosen, changeable.size()));
  }
}

}  // namespace zorvek::spelling

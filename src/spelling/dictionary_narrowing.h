// Reading only the part of a Hunspell dictionary that one typed word needs.
//
// The suggestions for a word typed without diacritics check only spellings
// that differ from it by Czech diacritics and case. Every such spelling has
// the same key (the word in lower case with its diacritics taken off). A
// dictionary entry forms a word by adding affixes to its ends, after taking
// off a few letters there; what is left of the entry in between stands in the
// word unchanged, so its key lies inside the word's key. An entry whose
// middle is not inside the typed word's key cannot form any of the spellings
// checked, and is not read. Of the Czech dictionary's 261,000 entries about
// 4,000 pass for a usual word (4,264 for "zena").
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace zorvek::spelling {

// `word` folded to lower case and without Czech diacritics ("Žena" →
// "zena"), one code point for one code point, so that a piece of a word has
// the key that is the same piece of the word's key.
std::u32string spelling_key(std::string_view word);

// Something per one-character ASCII flag.
using FlagTable = std::array<std::size_t, 128>;

// How many code points the affix rules of an .aff file can take off the ends
// of an entry before adding their affixes, counting a second suffix that
// follows the first.
struct AffixReach {
  // False when the file uses something that breaks the key test: another
  // encoding than UTF-8, input conversion, ignored characters, compounding
  // or German sharp-s rules. Such a dictionary is read whole.
  bool narrowable = false;
  // Off the start, for any entry.
  std::size_t start = 0;
  // Off the end, for an entry whose flags are not read one by one.
  std::size_t end_any = 0;
  // Off the end, for an entry with this one-character ASCII flag; read only
  // when the file uses such flags (Hunspell's default) and no flag aliases.
  bool by_flag = false;
  FlagTable end_by_flag{};
};

AffixReach affix_reach(std::string_view aff_text);

// The .dic text (a count line, then one entry a line) of the entries of `dic`
// whose middle, once the affixes have taken their most off either end, has a
// key inside `key`: every entry that can form a word with that key, or with a
// key inside it, is kept. `dic` is read from its count line on.
std::string narrowed_dic(std::istream& dic, std::u32string_view key, const AffixReach& reach);

}  // namespace zorvek::spelling

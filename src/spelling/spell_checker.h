// One Hunspell dictionary, read by the spell-checking library (Nuspell).
//
// Kept behind this small interface so that a build without that library
// still links: the libc++ portability build cannot link Debian's Nuspell,
// which is built against libstdc++. There, no dictionary is ever read and
// the suggestions are off.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace zorvek::spelling {

class SpellChecker {
 public:
  // `aff_path` names the .aff file; the .dic file lies beside it. Null when
  // the dictionary cannot be read or this build has no spell-checking library.
  static std::unique_ptr<const SpellChecker> load(const std::filesystem::path& aff_path);
  // The same dictionary, read only as far as spellings of `word` need (see
  // dictionary_narrowing.h), which takes a small part of the time: for a
  // program that checks only spellings of one word. Any other word is still
  // answered right; the first such question reads the whole dictionary.
  static std::unique_ptr<const SpellChecker> load_for_word(const std::filesystem::path& aff_path,
                                                           std::string_view word);

  virtual ~SpellChecker() = default;
  // Whether the dictionary accepts `word` (UTF-8).
  virtual bool spell(std::string_view word) const = 0;
};

}  // namespace zorvek::spelling

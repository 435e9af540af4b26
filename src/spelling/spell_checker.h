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

  virtual ~SpellChecker() = default;
  // Whether the dictionary accepts `word` (UTF-8).
  virtual bool spell(std::string_view word) const = 0;
};

}  // namespace zorvek::spelling

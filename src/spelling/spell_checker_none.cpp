// The build without a spell-checking library: no dictionary is ever read.
#include "spelling/spell_checker.h"

namespace zorvek::spelling {

std::unique_ptr<const SpellChecker> SpellChecker::load(const std::filesystem::path&) {
  return nullptr;
}

std::unique_ptr<const SpellChecker> SpellChecker::load_for_word(const std::filesystem::path&,
                                                                std::string_view) {
  return nullptr;
}

}  // namespace zorvek::spelling

/*
 * Reads Hunspell dictionaries through Nuspell, either whole or cut down to the entries one word
 * needs. The cut-down path takes the .aff text, works out how far its affixes reach, filters the
 * .dic stream by that and gives both to the library as in-memory streams. An .aff that rules out
 * the key test leads to the whole read, as does a later question about a word outside the key. A
 * checker is handed out only after its own read has succeeded.
 */
#include <nuspell/dictionary.hxx>

#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>

#include "spelling/dictionary_narrowing.h"
#include "spelling/spell_checker.h"

namespace zorvek::spelling {

namespace {

// A missing or broken dictionary only means no suggestions, so the library's
// exceptions end here.
template <typename... Sources>
bool read_into(nuspell::Dictionary& dictionary, Sources&&... sources) {
  try {
    dictionary.load_aff_dic(std::forward<Sources>(sources)...);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

class NuspellChecker final : public SpellChecker {
 public:
  bool read(const std::filesystem::path& aff_path) { return read_into(dictionary_, aff_path); }
  bool spell(std::string_view word) const override { return dictionary_.spell(word); }

 private:
  nuspell::Dictionary dictionary_;
};

// The entries that spellings of one word can come from; any other word is
// checked against the whole dictionary, read the first time one comes.
class NarrowedChecker final : public SpellChecker {
 public:
  NarrowedChecker(std::filesystem::path aff_path, std::u32string key)
      : aff_path_(std::move(aff_path)), key_(std::move(key)) {}

  bool read(std::istream& aff, std::istream& dic) { return read_into(narrowed_, aff, dic); }

  bool spell(std::string_view word) const override {
    // With the key "zena", "Žena" and "zen" are answered from the narrowed entries, since their
    // keys lie inside it; "zeny" goes on to the whole dictionary.
    if (key_.find(spelling_key(word)) != std::u32string::npos) return narrowed_.spell(word);
    // Callers on several threads wait here for one shared read. A read that gives null is not
    // tried again, and each word sent here is then rejected.
    std::call_once(whole_once_, [this] { whole_ = SpellChecker::load(aff_path_); });
    return whole_ != nullptr && whole_->spell(word);
  }

 private:
  std::filesystem::path aff_path_;
  std::u32string key_;
  nuspell::Dictionary narrowed_;
  mutable std::once_flag whole_once_;
  mutable std::unique_ptr<const SpellChecker> whole_;
};

std::string file_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

std::unique_ptr<const SpellChecker> SpellChecker::load(const std::filesystem::path& aff_path) {
  auto checker = std::make_unique<NuspellChecker>();
  if (!checker->read(aff_path)) return nullptr;
  return checker;
}

std::unique_ptr<const SpellChecker> SpellChecker::load_for_word(
    const std::filesystem::path& aff_path, std::string_view word) {
  std::string aff_text = file_text(aff_path);
  const AffixReach reach = affix_reach(aff_text);
  if (!reach.narrowable) return load(aff_path);
  std::ifstream dic_file(std::filesystem::path(aff_path).replace_extension(".dic"),
                         std::ios::binary);
  if (!dic_file) return nullptr;
  std::u32string key = spelling_key(word);
  std::istringstream aff(std::move(aff_text));
  // The filter takes its view of the key here, before the next step moves the key into the
  // checker.
  std::istringstream dic(narrowed_dic(dic_file, key, reach));
  auto checker = std::make_unique<NarrowedChecker>(aff_path, std::move(key));
  if (!checker->read(aff, dic)) return nullptr;
  return checker;
}

}  // namespace zorvek::spelling

// "もしかして": dictionary words the learner may have meant when a word typed
// without Czech diacritics finds no table ("zena" for "žena").
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zorvek::lookup {

class SpellChecker;

// At most this many suggestions are offered.
inline constexpr std::size_t kMaxSuggestions = 8;
// At most this many variants of one word are checked against the dictionary,
// which bounds the time a long word can take (a fifth of a second or so with
// the Czech dictionary; a usual word needs a few hundred checks).
inline constexpr std::size_t kMaxVariantsChecked = 20000;

// Whether a spelling dictionary accepts a word (UTF-8).
using SpellingCheck = std::function<bool(std::string_view word)>;

// The variants of `word` (already trimmed) that differ from it only by Czech
// diacritics and that `accepts`, at most kMaxSuggestions of them: fewest
// changed letters first, then in the order of their code points (which for
// two spellings of one word puts the plain letter before the marked one, and
// á, é, í, ó, ú, ý before č, ď, ě, ň, ř, š, ť, ů, ž). Empty when the word
// already carries a Czech diacritic. When another thread raises `stop` (may be
// null), no further variant is checked and the result is empty.
std::vector<std::string> diacritic_suggestions(std::string_view word, const SpellingCheck& accepts,
                                               const std::atomic<bool>* stop = nullptr);

// Suggestions from a Hunspell dictionary (read with Nuspell). The dictionary
// is read on first use, on whichever thread asks first, so that creating a
// suggester costs nothing; a dictionary that cannot be read gives no
// suggestions. Safe to use from several threads.
class DiacriticSuggester {
 public:
  // `aff_path` names the .aff file; the .dic file lies beside it.
  explicit DiacriticSuggester(std::filesystem::path aff_path);
  ~DiacriticSuggester();
  DiacriticSuggester(const DiacriticSuggester&) = delete;
  DiacriticSuggester& operator=(const DiacriticSuggester&) = delete;

  // diacritic_suggestions() with this dictionary.
  std::vector<std::string> suggest(std::string_view word,
                                   const std::atomic<bool>* stop = nullptr) const;
  // Reads the dictionary now if it has not been read; false when it cannot be.
  // A caller on another thread meanwhile waits for the same reading.
  bool load() const;
  // Whether the dictionary has been read (or found unreadable) already.
  bool loaded() const { return loaded_.load(); }

 private:
  std::filesystem::path aff_path_;
  mutable std::once_flag load_once_;
  mutable std::unique_ptr<const SpellChecker> dictionary_;
  mutable std::atomic<bool> loaded_ = false;
};

// A suggester over the Czech dictionary found on this system (see
// find_czech_dictionary()); null when there is none, which turns suggestions off.
std::shared_ptr<const DiacriticSuggester> system_suggester();

}  // namespace zorvek::lookup

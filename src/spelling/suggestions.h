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
#include <thread>
#include <vector>

namespace zorvek::spelling {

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
// is read once: on a thread of its own when read_in_background() asks for it
// early, else on first use, on whichever thread asks first; so creating a
// suggester costs nothing. A dictionary that cannot be read gives no
// suggestions. Safe to use from several threads.
class DiacriticSuggester {
 public:
  // Reads the dictionary; null when it cannot be read.
  using DictionaryReader = std::function<std::unique_ptr<const SpellChecker>()>;

  // `aff_path` names the .aff file; the .dic file lies beside it.
  explicit DiacriticSuggester(std::filesystem::path aff_path);
  // A dictionary that `read` gives (tests hand in a slow or gated one).
  explicit DiacriticSuggester(DictionaryReader read);
  // Waits for a read still running in the background: it cannot be stopped
  // half-way, and it writes into this object.
  ~DiacriticSuggester();
  DiacriticSuggester(const DiacriticSuggester&) = delete;
  DiacriticSuggester& operator=(const DiacriticSuggester&) = delete;

  // diacritic_suggestions() with this dictionary. Before the dictionary has
  // been read, waits for the read (only for the rest of it when it runs in
  // the background already).
  std::vector<std::string> suggest(std::string_view word,
                                   const std::atomic<bool>* stop = nullptr) const;
  // Reads the dictionary now if it has not been read; false when it cannot be.
  // A caller on another thread meanwhile waits for the same reading.
  bool load() const;
  // Starts reading the dictionary on a thread of its own, so that the first
  // suggestions find it read; the caller goes on at once. Later calls, and a
  // dictionary read already, do nothing.
  void read_in_background() const;
  // Whether the dictionary has been read (or found unreadable) already.
  bool loaded() const { return loaded_.load(); }
  // Whether the background read has started and not yet ended.
  bool reading_in_background() const { return background_started_.load() && !loaded(); }

 private:
  DictionaryReader read_;
  mutable std::once_flag load_once_;
  mutable std::unique_ptr<const SpellChecker> dictionary_;
  mutable std::atomic<bool> loaded_ = false;
  mutable std::once_flag background_once_;
  mutable std::atomic<bool> background_started_ = false;
  mutable std::thread background_;
};

// A suggester over the Czech dictionary found on this system (see
// find_czech_dictionary()); null when there is none, which turns suggestions off.
std::shared_ptr<const DiacriticSuggester> system_suggester();
// The same for a program that suggests for one word: it reads only the
// dictionary entries that spellings of `word` can come from, a small part of
// the time the whole dictionary takes (see SpellChecker::load_for_word).
std::shared_ptr<const DiacriticSuggester> system_suggester_for(std::string_view word);

}  // namespace zorvek::spelling

/*
 * Turns a word typed without Czech diacritics into a short ordered list of accepted spellings.
 * Variants are walked by rising number of changed letters, passed through a check function, then
 * sorted and cut to the limit. The suggester builds that check from a dictionary it gets through a
 * reader function; the factories at the end choose a reader for the whole dictionary or for one
 * word's part. The read can happen on a background thread or in the first caller, and the
 * dictionary is used only after load() has returned true.
 */
#include "spelling/suggestions.h"

#include <algorithm>
#include <system_error>
#include <tuple>
#include <utility>

#include "spelling/diacritic_variants.h"
#include "spelling/spell_checker.h"
#include "spelling/spelling_dictionary_path.h"

namespace zorvek::spelling {

namespace {

struct Suggestion {
  std::size_t changes;
  std::string text;
  bool operator<(const Suggestion& other) const {
    // UTF-8 compares byte by byte in code point order.
    return std::tie(changes, text) < std::tie(other.changes, other.text);
  }
};

}  // namespace

std::vector<std::string> diacritic_suggestions(std::string_view word, const SpellingCheck& accepts,
                                               const std::atomic<bool>* stop) {
  if (has_czech_diacritics(word)) return {};
  std::vector<Suggestion> found;
  // A variant costs a dictionary check, far more than reading the flag.
  const auto stopped = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed); };
  for_each_diacritic_variant(
      word, kMaxVariantsChecked, [&](std::string_view variant, std::size_t changes) {
        if (stopped()) return false;
        // Variants come in rising numbers of changes: once enough are found,
        // the rest of their level is still read (it may sort before them), and
        // no further.
        if (found.size() >= kMaxSuggestions && changes > found.back().changes) return false;
        if (accepts(variant)) found.push_back({changes, std::string(variant)});
        return true;
      });
  // The walk may have ended because of the flag, or the flag may have risen during the last check;
  // either way the partial list is dropped.
  if (stopped()) return {};
  std::sort(found.begin(), found.end());
  if (found.size() > kMaxSuggestions) found.resize(kMaxSuggestions);
  std::vector<std::string> texts;
  texts.reserve(found.size());
  for (auto& suggestion : found)
    texts.push_back(std::move(suggestion.text));
  return texts;
}

DiacriticSuggester::DiacriticSuggester(std::filesystem::path aff_path)
    : DiacriticSuggester(
          [aff_path = std::move(aff_path)] { return SpellChecker::load(aff_path); }) {}

DiacriticSuggester::DiacriticSuggester(DictionaryReader read) : read_(std::move(read)) {}

DiacriticSuggester::~DiacriticSuggester() {
  // A thread that has finished still has to be joined, as destroying a joinable std::thread ends
  // the program.
  if (background_.joinable()) background_.join();
}

bool DiacriticSuggester::load() const {
  std::call_once(load_once_, [this] {
    dictionary_ = read_();
    // Set after the dictionary is stored, and for a null one too: it tells that the read is over,
    // not that it worked.
    loaded_ = true;
  });
  return dictionary_ != nullptr;
}

void DiacriticSuggester::read_in_background() const {
  std::call_once(background_once_, [this] {
    if (loaded()) return;
    try {
      background_ = std::thread([this] { load(); });
      // Set only once the thread exists, so a failed start leaves reading_in_background() false.
      background_started_ = true;
    } catch (const std::system_error&) {
      // No thread to be had: the first suggestions read the dictionary.
    }
  });
}

std::vector<std::string> DiacriticSuggester::suggest(std::string_view word,
                                                     const std::atomic<bool>* stop) const {
  // The word is tested first, so one that already has diacritics neither starts a read nor waits
  // for one.
  if (has_czech_diacritics(word) || !load()) return {};
  const SpellChecker& checker = *dictionary_;
  return diacritic_suggestions(
      word, [&checker](std::string_view variant) { return checker.spell(variant); }, stop);
}

std::shared_ptr<const DiacriticSuggester> system_suggester() {
  const auto path = find_czech_dictionary();
  if (!path) return nullptr;
  return std::make_shared<const DiacriticSuggester>(*path);
}

std::shared_ptr<const DiacriticSuggester> system_suggester_for(std::string_view word) {
  auto path = find_czech_dictionary();
  if (!path) return nullptr;
  // The reader runs later, perhaps on another thread, so it owns copies of the path and the word
  // instead of a view.
  return std::make_shared<const DiacriticSuggester>(
      [path = std::move(*path), word = std::string(word)] {
        return SpellChecker::load_for_word(path, word);
      });
}

}  // namespace zorvek::spelling

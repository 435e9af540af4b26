// "もしかして" speed with the system's Czech dictionary (hunspell-cs); each
// benchmark is skipped when the dictionary is not installed.
//
// BM_SuggestTwelveLetterWord: the suggestions for "nejkrasnejsi" (12 letters,
// 287 variants that Czech spelling allows, meant: nejkrásnější); the target is
// 20 ms.
// BM_SuggestTwelveLetterWorstCase: "uuuuuuuuuuuu", whose 354,293 variants are
// cut at the cap of 20,000 checked: about the most a 12-letter word can cost.
// BM_LoadDictionary: reading the dictionary, paid once per run on the first
// lookup that ends without a table.
// BM_SuggestForOneWord: what zorvek-lookup pays for its one word: reading
// only the entries that spellings of the word can come from, then the
// suggestions; for a short, a long and the worst 12-letter word.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "spelling/spelling_dictionary_path.h"
#include "spelling/suggestions.h"

namespace {

using namespace zorvek;

// The loaded system suggester, or null after marking `state` skipped.
std::shared_ptr<const spelling::DiacriticSuggester> loaded_suggester(benchmark::State& state) {
  static const std::shared_ptr<const spelling::DiacriticSuggester> suggester = [] {
    auto found = spelling::system_suggester();
    return found && found->load() ? found : nullptr;
  }();
  if (!suggester) state.SkipWithError("no Czech dictionary installed (hunspell-cs)");
  return suggester;
}

void suggest_repeatedly(benchmark::State& state, const std::string& word) {
  const auto suggester = loaded_suggester(state);
  if (!suggester) return;
  std::size_t found = 0;
  for (auto _ : state) {
    const auto suggestions = suggester->suggest(word);
    found = suggestions.size();
    benchmark::DoNotOptimize(suggestions.data());
  }
  state.counters["suggestions"] = static_cast<double>(found);
}

void BM_SuggestTwelveLetterWord(benchmark::State& state) {
  suggest_repeatedly(state, "nejkrasnejsi");
}
BENCHMARK(BM_SuggestTwelveLetterWord)->Unit(benchmark::kMillisecond);

void BM_SuggestTwelveLetterWorstCase(benchmark::State& state) {
  suggest_repeatedly(state, "uuuuuuuuuuuu");
}
BENCHMARK(BM_SuggestTwelveLetterWorstCase)->Unit(benchmark::kMillisecond);

void BM_LoadDictionary(benchmark::State& state) {
  const auto path = spelling::find_czech_dictionary();
  if (!path) {
    state.SkipWithError("no Czech dictionary installed (hunspell-cs)");
    return;
  }
  for (auto _ : state) {
    const spelling::DiacriticSuggester suggester(*path);
    benchmark::DoNotOptimize(suggester.load());
  }
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SuggestForOneWord(benchmark::State& state) {
  constexpr std::array<std::string_view, 3> kWords = {"zena", "nejkrasnejsi", "uuuuuuuuuuuu"};
  const std::string word(kWords[static_cast<std::size_t>(state.range(0))]);
  state.SetLabel(word);
  if (!spelling::system_suggester_for(word)) {
    state.SkipWithError("no Czech dictionary installed (hunspell-cs)");
    return;
  }
  std::size_t found = 0;
  for (auto _ : state) {
    const auto suggester = spelling::system_suggester_for(word);
    found = suggester->suggest(word).size();
  }
  state.counters["suggestions"] = static_cast<double>(found);
}
BENCHMARK(BM_SuggestForOneWord)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

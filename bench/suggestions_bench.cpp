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
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

}  // namespace

BENCHMARK_MAIN();

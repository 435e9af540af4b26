// "もしかして": the variants of a word typed without Czech diacritics, and the
// ones a spelling dictionary keeps, in their order.
#include "spelling/suggestions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "spelling/diacritic_variants.h"
#include "spelling/spell_checker.h"
#include "spelling/spelling_dictionary_path.h"
#include "support/cancel_timing.h"

namespace zorvek::spelling {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::filesystem::path kTinyDictionary =
    std::filesystem::path(ZORVEK_TEST_DATA) / "spelling/tiny_cs.aff";

struct Visited {
  std::vector<std::string> variants;
  std::vector<std::size_t> changes;
};

Visited visit_all(std::string_view word, std::size_t cap = kMaxVariantsChecked) {
  Visited visited;
  for_each_diacritic_variant(word, cap, [&](std::string_view variant, std::size_t changes) {
    visited.variants.emplace_back(variant);
    visited.changes.push_back(changes);
    return true;
  });
  return visited;
}

TEST(DiacriticVariants, EveryMarkedSpellingOnceFewestChangesFirst) {
  const Visited kun = visit_all("kun");
  EXPECT_EQ(std::set<std::string>(kun.variants.begin(), kun.variants.end()),
            (std::set<std::string>{"kún", "kůn", "kuň", "kúň", "kůň"}));
  EXPECT_EQ(kun.variants.size(), 5u);
  EXPECT_THAT(kun.changes, ElementsAre(1, 1, 1, 2, 2));

  // Upper case stays upper case; letters without Czech marks stay as typed.
  const Visited upper = visit_all("BeX");
  EXPECT_EQ(std::set<std::string>(upper.variants.begin(), upper.variants.end()),
            (std::set<std::string>{"BéX", "BěX"}));

  EXPECT_THAT(visit_all("xwq").variants, IsEmpty());
  EXPECT_THAT(visit_all("").variants, IsEmpty());
}

TEST(DiacriticVariants, SkipsWhatCzechSpellingRulesOut) {
  const std::map<std::string, std::set<std::string>> cases = {
      // ě only after b, d, f, m, n, p, t, v
      {"ze", {"zé", "že", "žé"}},
      {"Ve", {"Vé", "Vě"}},
      // no ď, ť, ň before e or i, whatever their mark
      {"de", {"dé", "dě"}},
      {"Ti", {"Tí"}},
      {"nil", {"níl"}},
      {"dan", {"ďan", "dán", "daň", "ďán", "ďaň", "dáň", "ďáň"}},
      // no ů first
      {"u", {"ú"}},
      {"Ux", {"Úx"}},
  };
  for (const auto& [word, expected] : cases) {
    const Visited visited = visit_all(word);
    EXPECT_EQ(std::set<std::string>(visited.variants.begin(), visited.variants.end()), expected)
        << word;
  }
}

TEST(DiacriticVariants, ALongWordStopsAtTheCap) {
  const std::string long_word(40, 'u');  // 3^40 spellings
  const Visited visited = visit_all(long_word);
  EXPECT_EQ(visited.variants.size(), kMaxVariantsChecked);
  EXPECT_TRUE(std::is_sorted(visited.changes.begin(), visited.changes.end()));
  EXPECT_EQ(visited.changes.front(), 1u);

  EXPECT_EQ(visit_all("kun", 2).variants.size(), 2u);
}

TEST(DiacriticVariants, KnowsWhichWordsCarryCzechDiacritics) {
  const std::map<std::string, bool> cases = {
      {"zena", false},   {"ZENA", false},     {"žena", true},  {"ŽENA", true},
      {"kůň", true},     {"Dobrý den", true}, {"über", false}, {"z\u030Cena", true},
      {"e\u0301", true}, {"日本語", false},   {"", false},     {"hello world", false},
  };
  for (const auto& [word, expected] : cases)
    EXPECT_EQ(has_czech_diacritics(word), expected) << word;
}

TEST(DiacriticSuggestions, StopsReadingAfterTheLevelThatFillsTheList) {
  std::size_t checks = 0;
  const auto accept_all = [&checks](std::string_view) {
    ++checks;
    return true;
  };
  // "nana": four spellings with one change and six with two fill the eight;
  // those with three or four changes are never checked.
  EXPECT_EQ(diacritic_suggestions("nana", accept_all).size(), kMaxSuggestions);
  EXPECT_EQ(checks, 10u);
}

TEST(DiacriticSuggester, TypedWordsAndWhatTheTinyDictionaryOffers) {
  const DiacriticSuggester suggester(kTinyDictionary);
  ASSERT_TRUE(suggester.load());
  const std::map<std::string, std::vector<std::string>> cases = {
      {"zena", {"žena"}},
      {"zene", {"ženě"}},    // e→ě
      {"zenou", {"ženou"}},  // a form made by the affix rules
      {"Zena", {"Žena"}},    // case is kept, the dictionary accepts it capitalised
      {"ZENA", {"ŽENA"}},
      {"kun", {"kůň"}},  // two changes, u→ů
      {"rict", {"říct"}},
      {"prilis", {"příliš"}},
      {"mesto", {"město"}},
      {"pas", {"pás"}},                    // the typed word is a word too, and is left out
      {"sila", {"síla", "šila", "šílá"}},  // fewest changes, then code points
      {"Cech", {"Čech"}},
      {"cech", {}},  // a proper noun only with its capital
      {"nana", {"naná", "naňa", "nána", "ňana", "naňá", "náná", "náňa", "ňaná"}},
      {"žena", {}},  // typed with diacritics: nothing to suggest
      {"zeňa", {}},
      {"slon", {}},
      {"", {}},
  };
  for (const auto& [word, expected] : cases)
    EXPECT_EQ(suggester.suggest(word), expected) << word;
}

// The command-line tool and the window start the read early on a thread of
// its own; the suggestions then use that read and never read again.
TEST(DiacriticSuggester, ABackgroundReadServesTheSuggestions) {
  std::atomic<int> reads = 0;
  const DiacriticSuggester suggester([&reads] {
    ++reads;
    return SpellChecker::load(kTinyDictionary);
  });
  EXPECT_FALSE(suggester.reading_in_background());
  suggester.read_in_background();
  EXPECT_THAT(suggester.suggest("zena"), ElementsAre("žena"));
  EXPECT_TRUE(suggester.loaded());
  EXPECT_FALSE(suggester.reading_in_background());
  suggester.read_in_background();
  EXPECT_THAT(suggester.suggest("kun"), ElementsAre("kůň"));
  EXPECT_EQ(reads.load(), 1);
}

TEST(DiacriticSuggester, AMissingDictionaryOffersNothing) {
  const DiacriticSuggester suggester(std::filesystem::path(ZORVEK_TEST_DATA) / "spelling/none.aff");
  EXPECT_FALSE(suggester.load());
  EXPECT_THAT(suggester.suggest("zena"), IsEmpty());
}

TEST(DiacriticSuggester, SystemCzechDictionary) {
  const auto system = system_suggester();
  if (!system || !system->load()) GTEST_SKIP() << "no Czech dictionary installed (hunspell-cs)";
  const std::map<std::string, std::string> cases = {
      {"zena", "žena"}, {"rict", "říct"}, {"prilis", "příliš"}, {"mesto", "město"}, {"kun", "kůň"},
  };
  for (const auto& [typed, meant] : cases)
    EXPECT_THAT(system->suggest(typed), Contains(meant)) << typed;
}

// Folders with and without a complete dictionary, made for one test.
class DictionaryFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("zorvek-dictionaries-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "aff_only");
    std::filesystem::create_directories(root_ / "complete");
    touch(root_ / "aff_only/cs_CZ.aff");
    touch(root_ / "complete/cs_CZ.aff");
    touch(root_ / "complete/cs_CZ.dic");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  static void touch(const std::filesystem::path& path) { std::ofstream(path) << "x\n"; }

  std::filesystem::path root_;
};

TEST_F(DictionaryFolders, TheFirstFolderWithBothFilesWins) {
  EXPECT_EQ(
      find_dictionary_in({root_ / "missing", root_ / "aff_only", root_ / "complete"}, "cs_CZ"),
      root_ / "complete/cs_CZ.aff");
  EXPECT_EQ(find_dictionary_in({root_ / "aff_only"}, "cs_CZ"), std::nullopt);
}

TEST_F(DictionaryFolders, DataDirsComeFirstAndTheVariableOverridesTheSearch) {
  const std::string data_dirs = (root_ / "aff_only").string() + ":" + root_.string();
  const std::map<std::string, std::string> environment = {{"XDG_DATA_DIRS", data_dirs}};
  const auto lookup = [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
  const auto folders = dictionary_folders(lookup);
  ASSERT_GE(folders.size(), 3u);
  EXPECT_EQ(folders[0], root_ / "aff_only/hunspell");
  EXPECT_EQ(folders[1], root_ / "hunspell");
  EXPECT_THAT(folders, Contains(std::filesystem::path("/usr/share/hunspell")));

  const auto defaults = dictionary_folders([](const char*) -> const char* { return nullptr; });
  EXPECT_EQ(defaults[0], std::filesystem::path("/usr/local/share/hunspell"));
  EXPECT_EQ(defaults[1], std::filesystem::path("/usr/share/hunspell"));

  const std::string chosen = (root_ / "complete/cs_CZ.aff").string();
  EXPECT_EQ(find_czech_dictionary([&](const char* name) -> const char* {
              return std::string_view(name) == "ZORVEK_DICTIONARY" ? chosen.c_str() : nullptr;
            }),
            root_ / "complete/cs_CZ.aff");
  EXPECT_EQ(find_czech_dictionary([](const char* name) -> const char* {
              return std::string_view(name) == "ZORVEK_DICTIONARY" ? "" : nullptr;
            }),
            std::nullopt);
}

// A long word without diacritics has more variants than are ever checked;
// checking them takes long, and a raised stop flag ends it at the next one.
TEST(DiacriticSuggestions, ARaisedStopFlagEndsTheChecks) {
  using namespace std::chrono_literals;
  std::string word;
  for (int i = 0; i < 8'000; ++i)
    word += "zena";
  std::size_t checks = 0;
  const SpellingCheck accepts = [&](std::string_view) {
    ++checks;
    return false;
  };
  const std::atomic<bool> raised{true};
  EXPECT_THAT(diacritic_suggestions(word, accepts, &raised), IsEmpty());
  EXPECT_EQ(checks, 0u);

  std::atomic<bool> stop{false};
  std::vector<std::string> found{"not yet"};
  const test_support::CancelTiming timing = test_support::cancel_after(
      20ms, [&] { found = diacritic_suggestions(word, accepts, &stop); }, [&] { stop = true; });
  ASSERT_FALSE(timing.finished_before_cancel);
  EXPECT_LT(timing.cpu_after_cancel, test_support::kCpuAfterCancelBound);
  EXPECT_THAT(found, IsEmpty());
  EXPECT_LT(checks, kMaxVariantsChecked);
}

}  // namespace
}  // namespace zorvek::spelling

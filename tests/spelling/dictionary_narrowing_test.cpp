// Reading only the dictionary entries that spellings of one word can come
// from: the key, the affixes' reach, the entries kept, and that a narrowed
// dictionary answers every spelling of its word as the whole one does.
#include "spelling/dictionary_narrowing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "spelling/diacritic_variants.h"
#include "spelling/spell_checker.h"
#include "spelling/spelling_dictionary_path.h"
#include "spelling/suggestions.h"
#include "support/slow_build.h"
#include "unicode/unicode.h"

namespace zorvek::spelling {
namespace {

using ::testing::ElementsAre;

TEST(SpellingKey, FoldsCaseAndTakesOffCzechDiacriticsOnly) {
  const struct {
    std::string_view word;
    std::u32string_view key;
  } cases[] = {
      {"Žena", U"zena"},
      {"KŮŇ", U"kun"},
      {"ďábel", U"dabel"},
      {"ŘÍCT", U"rict"},
      {"Müller", U"müller"},
      {"l'amour", U"l'amour"},
      {"ĚŠČŘŽÝÁÍÉÚ", U"escrzyaieu"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(spelling_key(c.word), c.key) << c.word;
}

constexpr std::string_view kAffixes =
    "SET UTF-8\n"
    "PFX N Y 1\n"
    "PFX N 0 ne .\n"
    "PFX W Y 1\n"
    "PFX W 0 nej/K .\n"  // allows suffix K, which the entry may not name
    "SFX A Y 2\n"
    "SFX A a ou a\n"
    "SFX A ka čce ka # a comment after the rule\n"
    "SFX B Y 1\n"
    "SFX B 0 ův/C .\n"  // may be followed by C
    "SFX C Y 1\n"
    "SFX C ův ovi ův\n"  // strips what B added and one letter more
    "SFX K Y 1\n"
    "SFX K ý ější ý\n";

TEST(AffixReach, CountsWhatRulesTakeOffAndWhatASecondSuffixTakesMore) {
  const AffixReach reach = affix_reach(kAffixes);
  EXPECT_TRUE(reach.narrowable);
  EXPECT_TRUE(reach.by_flag);
  EXPECT_EQ(reach.start, 0u);
  EXPECT_EQ(reach.end_by_flag['A'], 2u);
  EXPECT_EQ(reach.end_by_flag['B'], 0u);  // C strips "ův", only what B added
  EXPECT_EQ(reach.end_by_flag['C'], 2u);
  EXPECT_EQ(reach.end_by_flag['K'], 1u);
  EXPECT_EQ(reach.end_by_flag['W'], 1u);  // through the suffix its prefix allows
  EXPECT_EQ(reach.end_by_flag['N'], 0u);
  EXPECT_EQ(reach.end_any, 2u);
}

TEST(AffixReach, ASecondSuffixThatStripsPastTheFirstReachesIntoTheEntry) {
  const AffixReach reach = affix_reach(
      "SET UTF-8\nSFX B Y 1\nSFX B 0 v/C .\nSFX C Y 1\nSFX C ev ovi ev\nPFX P Y 1\nPFX P ab x .\n");
  EXPECT_EQ(reach.end_by_flag['B'], 1u);  // "ev" off "…ev": one letter of the entry
  EXPECT_EQ(reach.start, 4u);             // a prefix may follow a prefix
}

TEST(AffixReach, ReadsWholeWhatTheKeyTestCannotNarrow) {
  const struct {
    std::string_view aff;
    bool narrowable;
    bool by_flag;
  } cases[] = {
      {"SET UTF-8\n", true, true},
      {"\xEF\xBB\xBFSET utf-8\n", true, true},
      {"TRY abc\n", false, true},  // Hunspell's default encoding is Latin-1
      {"SET ISO8859-2\n", false, true},
      {"SET UTF-8\nICONV 1\nICONV ’ '\n", false, true},
      {"SET UTF-8\nIGNORE -\n", false, true},
      {"SET UTF-8\nCOMPOUNDFLAG X\n", false, true},
      {"SET UTF-8\nCHECKSHARPS\n", false, true},
      {"SET UTF-8\nFLAG long\n", true, false},
      {"SET UTF-8\nAF 1\nAF AB\n", true, false},
  };
  for (const auto& c : cases) {
    const AffixReach reach = affix_reach(c.aff);
    EXPECT_EQ(reach.narrowable, c.narrowable) << c.aff;
    EXPECT_EQ(reach.by_flag, c.by_flag) << c.aff;
  }
}

std::vector<std::string> entries_kept(std::string_view dic, std::string_view word,
                                      std::string_view aff = kAffixes) {
  std::istringstream in{std::string(dic)};
  std::istringstream kept(narrowed_dic(in, spelling_key(word), affix_reach(aff)));
  std::vector<std::string> lines;
  for (std::string line; std::getline(kept, line);)
    lines.push_back(line);
  return lines;
}

TEST(NarrowedDic, KeepsTheEntriesWhoseMiddleLiesInTheWordsKey) {
  const std::string_view dic =
      "9\n"
      "žena/A\n"         // its middle "že" is in "zenou"
      "ženich\n"         // no flags: the whole word, not in "zenou"
      "pes/B\n"          // "pes" not in "zenou"
      "Zen\n"            // case and diacritics do not count
      "nazenou\n"        // longer than the word
      "ou\n"             // short: its middle is inside
      "\n"               // blank lines are dropped
      "mladý/KN\n"       // "mlad" not in "zenou"
      "a/A\tpo:noun\n";  // wholly taken off: kept, data fields and all
  EXPECT_THAT(entries_kept(dic, "zenou"), ElementsAre("4", "žena/A", "Zen", "ou", "a/A\tpo:noun"));
}

TEST(NarrowedDic, AnEntryWhoseFlagsCannotBeReadGetsTheMostAnyRuleTakes) {
  // "X" is not a flag of this file, "é" is not ASCII, and a backslash may
  // escape a slash: the last two count as the longest strip of any rule.
  const std::string_view dic = "3\nzenka/X\nzenka/é\nzenka\\/x/A\n";
  EXPECT_THAT(entries_kept(dic, "zen"), ElementsAre("2", "zenka/é", "zenka\\/x/A"));
}

TEST(NarrowedDic, BytesThatAreNotUtf8AreTestedAsTheyDecode) {
  // A stray continuation byte decodes as U+FFFD, which no typed word's key
  // holds; a cut-off sequence at the end lies in what a suffix takes off.
  const std::string_view dic = "2\nze\x80na/A\nzen\xC5/A\n";
  EXPECT_THAT(entries_kept(dic, "zenou"), ElementsAre("1", "zen\xC5/A"));
}

TEST(NarrowedDic, ALineLongerThanOneReadIsKeptWhole) {
  const std::string long_entry = "zen" + std::string(100'000, 'a') + "/A";
  const std::string dic = "2\n" + long_entry + "\nzena/A";  // no final line feed
  std::istringstream in(dic);
  const AffixReach reach{.narrowable = true, .end_any = 200'000};
  EXPECT_EQ(narrowed_dic(in, U"zen", reach), "2\n" + long_entry + "\nzena/A\n");
}

// The words whose every diacritic spelling a narrowed dictionary must answer
// as the whole one does.
void expect_same_answers(const std::filesystem::path& aff, const std::vector<std::string>& words) {
  const auto whole = SpellChecker::load(aff);
  ASSERT_NE(whole, nullptr);
  for (const std::string& word : words) {
    const auto narrowed = SpellChecker::load_for_word(aff, word);
    ASSERT_NE(narrowed, nullptr) << word;
    std::vector<std::string> spellings{word};
    for_each_diacritic_variant(word, 3000, [&](std::string_view variant, std::size_t) {
      spellings.emplace_back(variant);
      return true;
    });
    for (const std::string& spelling : spellings)
      ASSERT_EQ(narrowed->spell(spelling), whole->spell(spelling)) << word << " → " << spelling;
  }
}

const std::filesystem::path kTinyDictionary =
    std::filesystem::path(ZORVEK_TEST_DATA) / "spelling/tiny_cs.aff";

TEST(NarrowedSpellChecker, AnswersEverySpellingOfItsWordAsTheWholeDictionary) {
  expect_same_answers(kTinyDictionary, {"zena", "zenu", "Zeny", "ZENOU", "kun", "kone", "rict",
                                        "nana", "pas", "sila", "Cech", "mesto", "x", ""});
}

TEST(NarrowedSpellChecker, AnswersOtherWordsFromTheWholeDictionary) {
  const auto narrowed = SpellChecker::load_for_word(kTinyDictionary, "zena");
  ASSERT_NE(narrowed, nullptr);
  EXPECT_TRUE(narrowed->spell("žena"));
  EXPECT_TRUE(narrowed->spell("kůň"));  // read from the whole dictionary
  EXPECT_TRUE(narrowed->spell("ženou"));
  EXPECT_FALSE(narrowed->spell("kun"));
}

TEST(NarrowedSpellChecker, AMissingDictionaryReadsAsNone) {
  EXPECT_EQ(SpellChecker::load_for_word(
                std::filesystem::path(ZORVEK_TEST_DATA) / "spelling/none.aff", "zena"),
            nullptr);
}

// The system's Czech dictionary: typed forms of many kinds (inflected, with
// prefixes, capitalised), and one entry in every 1,500 of the dictionary,
// taken without its diacritics. Each word reads the dictionary file through,
// which unoptimised and sanitized builds do ten times slower: they sample
// fewer entries.
TEST(NarrowedSpellChecker, TheCzechDictionaryAnswersAsWhole) {
  const auto aff = find_czech_dictionary();
  if (!aff || !SpellChecker::load(*aff)) GTEST_SKIP() << "no Czech dictionary installed";
  std::vector<std::string> words = {
      "zena",   "zenami",   "zenou",      "nejkrasnejsi", "nejkrasnejsimu", "kun",       "kone",
      "konich", "prilis",   "rict",       "rekl",         "mesto",          "mestech",   "nemesto",
      "Praha",  "PRAZE",    "Brnenskeho", "pristi",       "prijdu",         "neprijdes", "delat",
      "delali", "nedelame", "muzu",       "muzete",       "pisu",           "psat",      "napsali",
      "ctyri",  "ctvrty",   "otcuv",      "otcova",       "bratrovi",       "dite",      "detem",
      "lide",   "lidmi",    "mlady",      "mladsi",       "nejmladsimi",    "uuuuuuuu",  "a",
      "s",      "ze",       "zivot",      "zivotopisny",  "cesky",          "cestina"};
#ifdef ZORVEK_TEST_SLOW_BUILD
  constexpr std::size_t kSampleEvery = 20'000;
#else
  constexpr std::size_t kSampleEvery = 1'500;
#endif
  std::ifstream dic(std::filesystem::path(*aff).replace_extension(".dic"));
  std::string line;
  for (std::size_t n = 0; std::getline(dic, line); ++n) {
    if (n == 0 || n % kSampleEvery != 0) continue;
    std::string typed;
    for (const char32_t c : unicode::to_utf32(line.substr(0, line.find('/'))))
      unicode::append_utf8(typed, plain_letter(c));
    if (!has_czech_diacritics(typed)) words.push_back(typed);
  }
  expect_same_answers(*aff, words);
}

}  // namespace
}  // namespace zorvek::spelling

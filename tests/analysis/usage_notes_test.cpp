// Every term the glossing knows has its usage note, and the glossing reports
// the terms it found so that a heading can carry their notes.
#include "analysis/usage_notes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "analysis/text.h"

namespace zorvek::analysis {
namespace {

using testing::Contains;
using testing::HasSubstr;

TEST(UsageNotes, EveryGlossedTermHasItsNote) {
  for (std::size_t i = 0; i < CZ_JP_REGEX_RULES.size(); ++i) {
    const std::string_view term = CZ_JP_REGEX_RULES[i].term;
    SCOPED_TRACE(std::string(term));
    const std::string_view note = usage_note(term);
    EXPECT_FALSE(note.empty());
    // Shown as plain text: nothing in a note may read as markup.
    EXPECT_EQ(note.find_first_of("<>&"), std::string_view::npos);
    const GlossedText glossed = gloss_cz_terms(term);
    EXPECT_THAT(glossed.rules, Contains(i));
    EXPECT_THAT(usage_notes_for(glossed.rules), Contains(note));
  }
}

struct CaseNote {
  const char* term;
  const char* question;
  std::vector<const char*> prepositions;
};

TEST(UsageNotes, EveryCaseGivesItsQuestionAndPrepositions) {
  const CaseNote cases[] = {
      {"1. pád", "kdo? co?", {}},
      {"2. pád", "koho? čeho?", {"bez", "do", "od", "z ", "u（", "kolem", "podle"}},
      {"3. pád", "komu? čemu?", {"k ", "proti", "díky", "kvůli"}},
      {"4. pád", "koho? co?", {"pro", "přes", "za", "na", "o（", "v（"}},
      {"5. pád", "oslovení", {}},
      {"6. pád", "o kom? o čem?", {"o（", "v / ve", "na（", "po（", "při"}},
      {"7. pád", "kým? čím?", {"s / se", "za", "před", "nad", "pod", "mezi"}},
  };
  for (const CaseNote& c : cases) {
    SCOPED_TRACE(c.term);
    const std::string note(usage_note(c.term));
    EXPECT_THAT(note, HasSubstr(c.question));
    for (const char* preposition : c.prepositions)
      EXPECT_THAT(note, HasSubstr(preposition));
  }
}

TEST(UsageNotes, HeadingWithSeveralTermsGetsEachNoteOnce) {
  const GlossedText glossed = gloss_cz_terms("1. pád, 1. PÁD a jednotné číslo");
  EXPECT_EQ(usage_notes_for(glossed.rules),
            (std::vector<std::string_view>{usage_note("jednotné číslo"), usage_note("1. pád")}));
}

TEST(UsageNotes, FormsAndUnknownTextHaveNone) {
  EXPECT_TRUE(gloss_cz_terms("ženy, žen").rules.empty());
  EXPECT_TRUE(usage_note("ženy").empty());
  // Not glossed, so no note: the term must end at a word boundary.
  EXPECT_TRUE(gloss_cz_terms("1. pádu").rules.empty());
}

}  // namespace
}  // namespace zorvek::analysis

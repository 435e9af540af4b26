// What the speaker says: the picked form, or the base form without its
// hyphenation marks.
#include "lookup/spoken_form.h"

#include <gtest/gtest.h>

namespace zorvek::lookup {
namespace {

TEST(SpokenText, PicksThePickedFormElseTheBaseFormWithoutHyphens) {
  struct Case {
    const char* picked;
    const char* base_form;
    const char* spoken;
  };
  const Case cases[] = {
      {"", "ta-bul-ka", "tabulka"},
      {"tabulkou", "ta-bul-ka", "tabulkou"},
      {" \u00A0", "dě-lat", "dělat"},  // a blank pick is no pick
      {" píše ", "psát", "píše"},
      {"", "po\u00ADtok", "potok"},  // soft hyphen
      {"", "po\u2010tok", "potok"},  // Unicode hyphen
      {"", "  ", ""},
      // Line breaks and controls read as one space; what draws as nothing
      // is not sent.
      {"", "a\r\nhid-den\x01rest", "a hidden rest"},
      {"ko\u200Bčka\u202E", "pes", "kočka"},
      {"\x1b\t", "pes", "pes"},  // a pick of controls alone is no pick
  };
  for (const Case& c : cases)
    EXPECT_EQ(spoken_text(c.picked, c.base_form), c.spoken) << c.picked;
}

// A speech service takes one text as one job: a long one is cut at its last
// space within the bound, or at the bound when it has none.
TEST(SpokenText, IsBoundedAndCutAtAWord) {
  std::string words;
  while (words.size() < 20000)
    words += "slovo ";
  const std::string spoken = spoken_text("", words);
  EXPECT_EQ(spoken, words.substr(0, 95));  // 16 words and their spaces, the last space dropped
  EXPECT_EQ(spoken_text(std::string(15'000'000, 'a'), "pes"), std::string(kMaxSpokenChars, 'a'));
  const std::string czech(kMaxSpokenChars + 5, 'x');
  EXPECT_EQ(spoken_text("", "ž" + czech).size(), std::string("ž").size() + kMaxSpokenChars - 1);
}

}  // namespace
}  // namespace zorvek::lookup

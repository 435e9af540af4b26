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
  };
  for (const Case& c : cases)
    EXPECT_EQ(spoken_text(c.picked, c.base_form), c.spoken) << c.picked;
}

}  // namespace
}  // namespace zorvek::lookup

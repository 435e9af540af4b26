// What the speaker says: the picked form when it is Czech, else the base
// form without its hyphenation marks, else the table's first form.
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
      {"Píše", "psát", "Píše"},
      {"ŽLUŤOUČKÝ kůň", "kůň", "ŽLUŤOUČKÝ kůň"},
      {"česko-slovenský", "x", "česko-slovenský"},
      // Not Czech: the base form is said instead.
      {"主格", "ta-bul-ka", "tabulka"},
      {"1.", "ta-bul-ka", "tabulka"},
      {"pád(１格・主格)", "ta-bul-ka", "tabulka"},
      {"tabulky 2", "ta-bul-ka", "tabulka"},
      {"Straße", "ta-bul-ka", "tabulka"},
      {"-pes", "pes", "pes"},
      {"pes  psa", "pes", "pes psa"},  // one space once made speakable
  };
  for (const Case& c : cases)
    EXPECT_EQ(spoken_text(c.picked, c.base_form), c.spoken) << c.picked;
}

// Without a base form, the table's first form cell is said: its first word
// of Czech letters (the footnote numbers and variants of the page left out).
TEST(SpokenText, WithoutABaseFormSaysTheFirstFormCell) {
  const auto cell = [](std::string text) {
    return ShownCell{.text = std::move(text), .highlights = {}};
  };
  const auto rows = [&](std::string first_cell) {
    return ShownRows{{cell("pád"), cell("jednotné číslo"), cell("množné číslo")},
                     {cell("1. pád(１格・主格)"), cell(std::move(first_cell)), cell("psi")}};
  };
  struct Case {
    const char* name;
    ShownRows rows;
    const char* first;
  };
  const Case cases[] = {
      {"a noun", rows("pes"), "pes"},
      {"a footnote number", rows("tabulky 2"), "tabulky"},
      {"a verb's variants", rows("píšu / píši"), "píšu"},
      {"leading marks", rows("(*) brk"), "brk"},
      {"nothing Czech", rows("主格 12"), ""},
      {"an empty cell", rows(""), ""},
      {"no second row", ShownRows{{cell("pád"), cell("jednotné číslo")}}, ""},
      {"no rows", ShownRows{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(first_form(c.rows), c.first) << c.name;
    EXPECT_EQ(spoken_text("", "", first_form(c.rows)), c.first) << c.name;
  }
  // A base form, when there is one, comes first.
  EXPECT_EQ(spoken_text("", "ps-ík", "pes"), "psík");
  // A cell of a hostile page is looked at only as far as the table shows it.
  EXPECT_EQ(first_form(rows(std::string(5'000'000, '.') + "pes")), "");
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

// The self-test's rules: which cells are asked, and which answers count.
#include "lookup/drill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvek::lookup {
namespace {

TEST(DrillCells, HeadingsAndEmptyCellsAreNotAsked) {
  struct Case {
    int row;
    int col;
    const char* text;
    bool asked;
  };
  const Case cases[] = {
      {0, 0, "", false},
      {0, 1, "jednotné číslo(単数)", false},
      {1, 0, "1. pád(１格・主格)", false},
      {1, 1, "žena", true},
      {2, 2, "ženách", true},
      {3, 1, " \u00A0", false},
      {3, 2, " , / ,\u3000", false},  // separators alone: no form to ask for
      {3, 2, ", / a", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_drill_cell(c.row, c.col, c.text), c.asked) << c.row << "," << c.col;
}

TEST(DrillForms, SplitsAtCommasAndSlashes) {
  EXPECT_EQ(drill_forms("pišme, pište"), (std::vector<std::string>{"pišme", "pište"}));
  EXPECT_EQ(drill_forms("píšu / píši"), (std::vector<std::string>{"píšu", "píši"}));
  EXPECT_EQ(drill_forms("ženě"), (std::vector<std::string>{"ženě"}));
  EXPECT_EQ(drill_forms(" , a,,b ,"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(drill_forms("").empty());
}

TEST(RightAnswer, IsExactlyOneFormWithItsDiacriticsAndCase) {
  struct Case {
    const char* cell;
    const char* answer;
    bool right;
  };
  const Case cases[] = {
      {"ženě", "ženě", true},
      {"ženě", "  ženě\u3000", true},   // blanks around the answer
      {"ženě", "zene", false},          // diacritics required
      {"ženě", "Ženě", false},          // case as written
      {"pišme, pište", "pište", true},  // either form of two
      {"pišme, pište", "pišme", true},
      {"pišme, pište", "pišme, pište", false},  // one form, not the cell
      {"pišme, pište", "pišm", false},          // no prefix matches
      {"píšu / píši", "píši", true},
      {"ženě", "z\u030Cene\u030C", true},  // combining háčky
      {"ženě", "", false},
      {"", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_right_answer(c.cell, c.answer), c.right) << c.cell << " <- " << c.answer;
}

}  // namespace
}  // namespace zorvek::lookup

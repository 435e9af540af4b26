// The shown table: which cells a table yields, what they show and where the
// looked-up word is marked, as both the window and the terminal draw them.
#include "lookup/shown_table.h"

#include <gtest/gtest.h>

#include "analysis/usage_notes.h"
#include "lookup/shown_line.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "unicode/unicode.h"

namespace zorvek::lookup {
namespace {

TEST(ShownTable, CutsPadsGlossesAndMarks) {
  // Twelve rows of four cells pass both bounds of the usual view, and the second row is two cells
  // short, so one table exercises cutting and padding together.
  analysis::TableRows rows(12, {"1. pád", "ženy", "Ženy ženami", "extra"});
  rows[1] = {"2. pád"};
  const ShownRows shown = shown_table(rows, "ženy");
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(MAX_ROWS));
  for (const auto& row : shown)
    ASSERT_EQ(row.size(), static_cast<std::size_t>(MAX_COLS));
  EXPECT_EQ(shown[0][0].text, "1. pád(１格・主格)");
  EXPECT_TRUE(shown[0][0].highlights.empty());
  // Spans count code points and exclude their end: "ženy" is {0, 4} although it takes five bytes.
  // In "Ženy ženami" the first word is marked despite its capital, and "ženami" is not, as only
  // whole words match.
  EXPECT_EQ(shown[0][1].highlights, (std::vector<analysis::CodePointSpan>{{0, 4}}));
  EXPECT_EQ(shown[0][2].highlights, (std::vector<analysis::CodePointSpan>{{0, 4}}));
  EXPECT_EQ(shown[1][1].text, "");
  EXPECT_TRUE(shown[1][1].highlights.empty());
  // Padding fills up rows that exist; it does not invent rows for an empty table.
  EXPECT_TRUE(shown_table({}, "ženy").empty());
}

TEST(ShownTable, LongCellsKeepTheirWholeTextButShowAndMarkOnlyTheBound) {
  // `n` letters, then what a case puts around the bound.
  const auto filler = [](std::size_t n) { return std::string(n, 'a'); };
  const std::size_t bound = kMaxShownCellChars;
  struct Case {
    const char* name;
    std::string cell;
    std::size_t marks;
  };
  // A filler of bound - 5 letters, a space and the four letters of "ženy" end exactly at the
  // bound. The letter after it in "ženyž" makes this a longer word, so the marking has to look
  // past the bound to decide. With bound - 3 letters the word starts inside and ends outside, and
  // is not marked.
  const Case cases[] = {
      {"short", "ženy Ženy ženami", 2},
      {"the word ends the text at the bound", filler(bound - 5) + " ženy", 1},
      {"the word ends at the bound, a space follows", filler(bound - 5) + " ženy ženy", 1},
      {"the word ends at the bound, a letter follows", filler(bound - 5) + " ženyž", 0},
      {"the word across the bound", filler(bound - 3) + " ženy", 0},
  };
  for (const Case& c : cases) {
    const ShownRows shown = shown_table({{"1. pád", c.cell}}, "ženy");
    const ShownCell& cell = shown.at(0).at(1);
    EXPECT_EQ(cell.text, c.cell) << c.name;
    EXPECT_EQ(cell.highlights.size(), c.marks) << c.name;
    for (const analysis::CodePointSpan& span : cell.highlights)
      EXPECT_LE(span.end, bound) << c.name;

    const std::string part = shown_part(cell.text);
    const bool cut = !cut_off_part(cell.text).empty();
    // A text of exactly the bound is not cut; one character more is enough.
    EXPECT_EQ(cut, unicode::code_point_count(c.cell) > bound) << c.name;
    if (cut) {
      // The extra character is the "…" put after the bound's worth of text.
      EXPECT_EQ(unicode::code_point_count(part), bound + 1) << c.name;
      EXPECT_TRUE(part.ends_with("…")) << c.name;
      // "…" takes three bytes in UTF-8. With it removed, the shown part and the cut-off part have
      // to join into the full text with nothing lost or repeated.
      EXPECT_EQ(part.substr(0, part.size() - 3) + std::string(cut_off_part(cell.text)), cell.text)
          << c.name;
    } else {
      EXPECT_EQ(part, cell.text) << c.name;
    }
    // Kept cut down, the table shows and marks the same.
    const ShownRows kept = bounded_rows(shown);
    EXPECT_EQ(shown_part(kept.at(0).at(1).text), part) << c.name;
    EXPECT_EQ(kept.at(0).at(1).highlights, cell.highlights) << c.name;
    // A kept cell may already carry its "…", hence the one character over the bound, and cutting
    // it again has to give the same part.
    EXPECT_LE(unicode::code_point_count(kept.at(0).at(1).text), bound + 1) << c.name;
  }
}

// Only the first row and the first column are headings; a term that stands
// among the forms (a page's own wording) brings no note.
TEST(ShownTable, HeadingCellsCarryTheNotesOfTheirTerms) {
  // "1. pád" is placed at row 2, column 1 on purpose: it is a known term in a position that is no
  // heading. The empty corner cell is a heading position without a term.
  const analysis::TableRows rows{{"", "jednotné číslo", "množné číslo"},
                       {"6. pád", "ženě", "ženách"},
                       {"7. pád", "1. pád", ""}};
  const ShownRows shown = shown_table(rows, "");
  using Notes = std::vector<std::string_view>;
  EXPECT_EQ(shown[0][0].notes, Notes{});
  EXPECT_EQ(shown[0][1].notes, Notes{analysis::usage_note("jednotné číslo")});
  EXPECT_EQ(shown[0][2].notes, Notes{analysis::usage_note("množné číslo")});
  EXPECT_EQ(shown[1][0].notes, Notes{analysis::usage_note("6. pád")});
  EXPECT_EQ(shown[2][0].notes, Notes{analysis::usage_note("7. pád")});
  EXPECT_EQ(shown[1][1].notes, Notes{});
  EXPECT_EQ(shown[2][1].notes, Notes{});
}

TEST(PadCols, PadsOrCuts) {
  struct Case {
    std::vector<std::string> cols;
    int n;
    std::vector<std::string> expected;
  };
  // The result has exactly n columns whatever comes in: an empty row becomes three empty cells,
  // and zero columns give an empty list.
  const Case cases[] = {
      {{"a", "b"}, MAX_COLS, {"a", "b", ""}},
      {{"a", "b", "c", "d", "e"}, MAX_COLS, {"a", "b", "c"}},
      {{"a", "b", "c"}, MAX_COLS, {"a", "b", "c"}},
      {{}, MAX_COLS, {"", "", ""}},
      {{"a", "b"}, 1, {"a"}},
      {{"a"}, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pad_cols(c.cols, c.n), c.expected) << c.cols.size() << " to " << c.n;
  }
  // Without a second argument the width is MAX_COLS.
  EXPECT_EQ(pad_cols({"a"}), (std::vector<std::string>{"a", "", ""}));
}

TEST(IsMaleParticipleHeader, FirstColumnMasculineTransgressivesOnly) {
  struct Case {
    std::string text;
    int col;
    bool expected;
  };
  // The heading is recognised in full or shortened, in capitals, with its Japanese gloss or as the
  // gloss alone. No-break and doubled spaces and a trailing number do not matter. The "m." does:
  // the form for "ž. + s." is refused, as is a participle ("příčestí"), and so is the right text
  // outside column 0.
  const Case cases[] = {
      {"přechodník přítomný, m.", 0, true},
      {"přechodník minulý, m.", 0, true},
      {"PŘECHODNÍK PŘÍT., M.", 0, true},
      {"přechodník přítomný, m.(副動詞現在男性形)", 0, true},
      {"副動詞現在男性形", 0, true},
      {"přechodník\u00a0přít.,  m. 2", 0, true},
      {"přechodník přítomný, ž. + s.", 0, false},
      {"přechodník přítomný, m.", 1, false},
      {"přechodník přítomný, m.", 2, false},
      {"příčestí činné, m.", 0, false},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(_is_male_participle_header(c.text, c.col), c.expected) << c.text << " col " << c.col;
  }
}

TEST(EstimatedCellLines, CharactersOverColumnWidthPlusOne) {
  struct Case {
    std::string text;
    int width;
    int expected;
  };
  // The estimate is the length divided by the width, rounded down, plus one: 41 over 20 gives 2 +
  // 1 = 3. A text that just fills its line counts as two, so 20 over 20 gives 2. A width of 0 is
  // taken as 1, which avoids dividing by zero: "abc" gives 3 + 1 = 4.
  const Case cases[] = {
      {std::string(41, 'x'), 20, 3},
      {std::string(20, 'x'), 20, 2},
      {std::string(19, 'x'), 20, 1},
      {"", 20, 1},
      // Characters, not bytes: 20 two-byte letters make one column.
      {"žžžžžžžžžžžžžžžžžžž", 20, 1},
      {"abc", 0, 4},
      // Measured after normalising: the trailing number does not count.
      {std::string(19, 'x') + " 12", 20, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(estimated_cell_lines(c.text, c.width), c.expected) << c.text << " / " << c.width;
  }
}

// A base form, a gender or a choice label: cut like a cell, and unable to
// turn round the Japanese that stands beside it.
TEST(ShownLine, IsCutLikeACellAndHoldsNoBidiControl) {
  struct Case {
    const char* name;
    std::string page_text;
    std::string shown;
  };
  // Controls that set text direction are removed, here an override, isolates and direction marks,
  // while other invisible characters such as U+200B stay. In the long case the control stands past
  // the bound and must leave no trace beside the "…".
  const Case cases[] = {
      {"plain", "že-na", "že-na"},
      {"override_and_isolates", "\u202Ež.\u2066a\u2069\u202C\u200F\u061C", "ž.a"},
      {"other_invisible_kept", "a\u200Bb", "a\u200Bb"},
      {"cut_at_a_cells_bound", std::string(kMaxShownCellChars + 1, 'a') + "\u202E",
       std::string(kMaxShownCellChars, 'a') + "…"},
      {"empty", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown_line(c.page_text), c.shown) << c.name;
}

// A copy of the whole table takes every cell whole, unless together they
// pass the copy's bound: then each as it is shown.
TEST(CopiedTable, IsWholeUnlessTheCellsPassTheBound) {
  // Two such cells together do not exceed the bound and are copied whole. The one-byte "x" in
  // big_rows takes the total over it.
  const std::string big(kMaxCopiedTableBytes / 2, 'a');
  const ShownRows small_rows = {{{"1. pád", {}}, {"žena", {}}}};
  const ShownRows big_rows = {{{big, {}}, {big, {}}, {"x", {}}}};
  const ShownRows just_fits = {{{big, {}}, {big, {}}}};

  EXPECT_EQ(copied_table(small_rows).texts, shown_texts(small_rows));
  EXPECT_FALSE(copied_table(small_rows).cut);
  EXPECT_FALSE(copied_table(just_fits).cut);
  const CopiedTable cut = copied_table(big_rows);
  EXPECT_TRUE(cut.cut);
  // Once the total is too large every cell is copied as shown, not only the last one. "x" stays as
  // it is because it is short enough to be shown whole.
  EXPECT_EQ(cut.texts, (std::vector<std::vector<std::string>>{
                           {shown_part(big), shown_part(big), "x"}}));
}

}  // namespace
}  // namespace zorvek::lookup

namespace zorvek::lookup {
namespace {

// A table of `rows` rows; row i has `widths(i)` cells reading "r<i>c<j>",
// and the first cell of the first row a grammar term, glossed when shown.
analysis::TableRows grid_of(std::size_t rows, const std::function<std::size_t(std::size_t)>& widths) {
  // The widths function is asked again for each cell, so it has to give the same answer for the
  // same row each time.
  analysis::TableRows table;
  for (std::size_t i = 0; i < rows; ++i) {
    auto& row = table.emplace_back();
    for (std::size_t j = 0; j < widths(i); ++j)
      row.push_back("r" + std::to_string(i) + "c" + std::to_string(j));
  }
  // The glossed term replaces "r0c0". The check keeps a table without rows, or with an empty first
  // row, from being indexed.
  if (!table.empty() && !table[0].empty()) table[0][0] = "1. pád";
  return table;
}

TEST(WholeView, ShowsEveryRowAndColumnWithinTheBound) {
  struct Case {
    const char* name;
    std::size_t rows;
    std::function<std::size_t(std::size_t)> widths;
    std::size_t shown_rows;
    std::size_t shown_cols;
    HiddenPart hidden;
  };
  // The whole view stops at 60 rows and 12 columns and never has fewer than three columns, even
  // with no rows. 100 rows of 13 cells therefore leave {40, 1} hidden. Only rows that are shown
  // count for the width: row 65 with its 30 cells lies past the bound, so it neither widens the
  // view nor adds hidden columns.
  const Case cases[] = {
      {"a noun's table fits as it is", 8, [](std::size_t) { return 3; }, 8, 3, {}},
      {"a verb's 12 rows", 12, [](std::size_t) { return 3; }, 12, 3, {}},
      {"rows of two cells keep three columns", 4, [](std::size_t) { return 2; }, 4, 3, {}},
      {"five columns", 8, [](std::size_t) { return 5; }, 8, 5, {}},
      {"one wide row widens every row", 5, [](std::size_t i) { return i == 3 ? 7 : 3; }, 5, 7, {}},
      {"rows beyond the bound are counted", 75, [](std::size_t) { return 3; }, 60, 3, {15, 0}},
      {"columns beyond the bound are counted", 4, [](std::size_t) { return 20; }, 4, 12, {0, 8}},
      {"a row beyond the row bound widens nothing",
       70,
       [](std::size_t i) { return i == 65 ? 30 : 4; },
       60,
       4,
       {10, 0}},
      {"both", 100, [](std::size_t) { return 13; }, 60, 12, {40, 1}},
      {"no rows", 0, [](std::size_t) { return 3; }, 0, 3, {}},
  };
  for (const Case& c : cases) {
    const analysis::TableRows rows = grid_of(c.rows, c.widths);
    const ShownRows whole = shown_table(rows, "r1c1", TableView::whole);
    EXPECT_EQ(whole.size(), c.shown_rows) << c.name;
    EXPECT_EQ(shown_col_count(rows, TableView::whole), static_cast<int>(c.shown_cols)) << c.name;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      ASSERT_EQ(whole[i].size(), c.shown_cols) << c.name << " row " << i;
      for (std::size_t j = 0; j < c.shown_cols; ++j) {
        // Cells past the end of a short row are padding and have to be empty. The first cell is
        // left out of the comparison because its text gains a gloss; it is checked on its own
        // below.
        const std::string raw = j < rows[i].size() ? rows[i][j] : "";
        if (i > 0 || j > 0) {
          EXPECT_EQ(whole[i][j].text, raw) << c.name << " " << i << "," << j;
        }
      }
    }
    if (!whole.empty()) {
      EXPECT_EQ(whole[0][0].text, "1. pád(１格・主格)") << c.name;
    }
    // "r1c1" is the looked-up word and stands in one cell only, so exactly one mark is expected
    // there.
    if (whole.size() > 1) {
      EXPECT_EQ(whole[1][1].highlights.size(), 1u) << c.name;
    }
    EXPECT_EQ(hidden_part(rows), c.hidden) << c.name;
    EXPECT_EQ(usual_part(whole).size(), std::min<std::size_t>(c.rows, MAX_ROWS)) << c.name;
    // The usual view is the whole view's first part, cell for cell.
    const ShownRows usual = shown_table(rows, "r1c1");
    const ShownRows part = usual_part(whole);
    // The sizes are asserted before the loop, since the loop indexes both tables by the usual
    // one's rows and columns.
    ASSERT_EQ(part.size(), usual.size()) << c.name;
    for (std::size_t i = 0; i < usual.size(); ++i) {
      ASSERT_EQ(part[i].size(), usual[i].size()) << c.name;
      for (std::size_t j = 0; j < usual[i].size(); ++j) {
        EXPECT_EQ(part[i][j].text, usual[i][j].text) << c.name;
        EXPECT_EQ(part[i][j].highlights, usual[i][j].highlights) << c.name;
        EXPECT_EQ(part[i][j].notes, usual[i][j].notes) << c.name;
      }
    }
  }
}

TEST(WholeView, HeadingsBeyondTheUsualPartKeepTheirNotes) {
  // Column 3 and row 11 both lie outside the usual view. Row 0 and column 0 are still headings
  // there, so their terms are glossed and keep their notes, while the cell at row 11, column 3 is
  // neither and has none.
  analysis::TableRows rows(12, {"x", "y", "z", "w"});
  rows[0][3] = "přechodník minulý, m.";
  rows[11][0] = "verbální substantivum";
  const ShownRows whole = shown_table(rows, "", TableView::whole);
  EXPECT_EQ(whole[0][3].text, "přechodník minulý, m.(副動詞過去男性形)");
  EXPECT_FALSE(whole[0][3].notes.empty());
  EXPECT_EQ(whole[11][0].text, "verbální substantivum(動名詞)");
  EXPECT_FALSE(whole[11][0].notes.empty());
  EXPECT_TRUE(whole[11][3].notes.empty());
}

TEST(WholeView, CellsBeyondTheUsualPartArePreparedFromTheirBoundOnly) {
  // Each cell holds the rest of a hostile page; beyond the usual part only
  // the first kMaxWholeSourceChars characters are prepared, which still
  // fills what a cell shows.
  const std::string huge = std::string(3 * kMaxWholeSourceChars, 'x') + " ženy";
  analysis::TableRows rows(12, {huge, huge, huge, huge});
  const ShownRows whole = shown_table(rows, "ženy", TableView::whole);
  EXPECT_EQ(whole[0][0].text, huge) << "the usual part is prepared whole";
  // Row 9, column 2 is the last cell of the usual part; row 10 and column 3, checked next, are the
  // first positions beyond it in each direction.
  EXPECT_EQ(whole[9][2].text, huge);
  EXPECT_EQ(unicode::code_point_count(whole[10][1].text), kMaxWholeSourceChars);
  EXPECT_EQ(unicode::code_point_count(whole[0][3].text), kMaxWholeSourceChars);
  // What the reader sees is the same on both sides of the border, which holds as long as the
  // source bound is not smaller than what a cell shows.
  EXPECT_EQ(shown_part(whole[10][1].text), shown_part(whole[0][1].text));
}

TEST(WholeView, NoteCountsWhatIsLeftOut) {
  struct Case {
    HiddenPart hidden;
    std::string note;
  };
  // A count of zero is left out of the note, two counts are joined by "・", and with nothing hidden
  // the note is empty.
  const Case cases[] = {
      {{}, ""},
      {{15, 0}, "全体表示：ほか 15 行は省略しました"},
      {{0, 2}, "全体表示：ほか 2 列は省略しました"},
      {{40, 1}, "全体表示：ほか 40 行・1 列は省略しました"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hidden_part_note(c.hidden), c.note);
}

}  // namespace
}  // namespace zorvek::lookup

// 全体 (the whole table): off at start, with the usual 10 x 3 grid; on, every
// row and column of a 12-row verb and a 5-column pronoun, marked, copied,
// gripped and asked in the self-test; and the bound that keeps a hostile
// table's grid small, with what it leaves out counted in the status line.
#include "window/whole_table.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lookup/drill.h"
#include "lookup/shown_table.h"
#include "window/qt_app.h"
#include "window/self_test.h"
#include "window/sizer_bar.h"
#include "window/window_fixture.h"
#include "window/window_pages.h"

namespace zorvek::window {
namespace {

// Whether some character of `cell` has a gold background.
bool has_gold(const QTextEdit& cell) {
  const QColor gold(QStringLiteral("gold"));
  // A fragment is a run of characters in one format, so looking at each fragment of each block
  // covers every character without stepping through them.
  for (QTextBlock block = cell.document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      // The style is asked first because a brush that paints nothing still carries a colour.
      if (format.background().style() != Qt::NoBrush && format.background().color() == gold)
        return true;
    }
  }
  return false;
}

// A page whose table has `rows` rows of `cols` cells "rIcJ".
std::string big_table_page(int rows, int cols) {
  // This heading row comes on top of `rows`, so a call with 80 gives a table of 81 rows. It has
  // only two cells, and the column count comes from the wider rows below it.
  std::string body = "<table><tr><td>1. pád</td><td>jednotné číslo</td></tr>";
  for (int i = 0; i < rows; ++i) {
    body += "<tr>";
    for (int j = 0; j < cols; ++j)
      body += "<td>r" + std::to_string(i) + "c" + std::to_string(j) + "</td>";
    body += "</tr>";
  }
  return testing::page_of(body + "</table>");
}

// The pages are registered in the constructor, before any test looks a word up. Two of the words
// share one verb page, so a test can change which word is marked while the table stays the same.
class WholeTableTest : public testing::WindowTest {
 protected:
  WholeTableTest() {
    site_.on_word("napsat", {"verb_napsat.html"});
    site_.on_word("napsavše", {"verb_napsat.html"});
    site_.on_word("toho", {"pronoun_ten.html"});
    site_.on_word("velká", {"", 200, big_table_page(80, 15)});
  }

  QPushButton* whole_button() const { return part<QPushButton>("btn_whole_table"); }
  QPushButton* drill_button() const { return part<QPushButton>("btn_drill"); }
  SelfTest* self_test() const { return window_.findChild<SelfTest*>(); }
  SizerBar* sizer_bar() const { return part<SizerBar>("sizer_bar"); }

  // The cell texts on show, row by row.
  std::vector<std::vector<QString>> shown_grid() const {
    std::vector<std::vector<QString>> rows;
    // The column count is read from the grid, as it changes with the table and the view. With five
    // columns, cell 7 opens no new row and lands in row 1, column 2.
    const auto columns = static_cast<std::size_t>(grid()->column_count());
    for (std::size_t i = 0; i < cells().size(); ++i) {
      if (i % columns == 0) rows.emplace_back();
      rows.back().push_back(testing::cell_text(cells()[i]));
    }
    return rows;
  }
};

TEST_F(WholeTableTest, OffAtStartTheGridIsTheUsualOne) {
  EXPECT_TRUE(whole_button()->isCheckable());
  EXPECT_FALSE(whole_button()->isChecked());
  look_up(QStringLiteral("napsat"));
  EXPECT_EQ(grid()->column_count(), MAX_COLS);
  EXPECT_EQ(cells().size(), static_cast<std::size_t>(MAX_ROWS * MAX_COLS));
  EXPECT_EQ(sizer_bar()->grips().size(), 3u);
  // The tenth row is the last one shown although the verb has twelve, so the cut falls right after
  // this heading.
  EXPECT_EQ(shown_grid().back().front(), QStringLiteral("přechodník minulý, m.(副動詞過去男性形)"));
}

TEST_F(WholeTableTest, OnShowsEveryRowAndColumnOfBothFixtures) {
  struct Case {
    QString word;
    std::size_t rows;
    std::size_t cols;
    // A cell beyond the usual part, and whether the word is marked in it.
    std::size_t row;
    std::size_t col;
    QString text;
    bool marked;
  };
  // Each table has one cell with the word and one without, both outside the usual ten rows and
  // three columns. The unmarked ones show that the gold is not simply spread over the added part.
  const Case cases[] = {
      {QStringLiteral("napsavše"), 12, 3, 10, 2, QStringLiteral("napsavše"), true},
      {QStringLiteral("napsavše"), 12, 3, 11, 1, QStringLiteral("napsání"), false},
      {QStringLiteral("toho"), 7, 5, 2, 4, QStringLiteral("toho"), true},
      {QStringLiteral("toho"), 7, 5, 0, 3, QStringLiteral("ž."), false},
  };
  whole_button()->click();
  ASSERT_TRUE(whole_button()->isChecked());
  // The same window goes from three columns to five between the cases, so the grips and the column
  // lists have to follow the new table.
  for (const Case& c : cases) {
    look_up(c.word);
    const auto rows = shown_grid();
    ASSERT_EQ(rows.size(), c.rows) << c.word.toStdString();
    for (const auto& row : rows)
      ASSERT_EQ(row.size(), c.cols) << c.word.toStdString();
    EXPECT_EQ(rows[c.row][c.col], c.text) << c.word.toStdString();
    // Row 2, column 4 of the pronoun is cell 2 * 5 + 4 = 14 in the flat list.
    EXPECT_EQ(has_gold(*cells()[c.row * c.cols + c.col]), c.marked) << c.word.toStdString();
    EXPECT_EQ(sizer_bar()->grips().size(), c.cols) << c.word.toStdString();
    EXPECT_EQ(grid()->col_widgets().size(), c.cols) << c.word.toStdString();
  }
}

TEST_F(WholeTableTest, SwitchingRedrawsTheTableOnShowAndBackExactly) {
  look_up(QStringLiteral("napsat"));
  const auto usual = shown_grid();
  QTest::keyClick(&window_, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(whole_button()->isChecked());
  const auto whole = shown_grid();
  // This has to stop the test on failure, because the comparison below reads as many rows of the
  // whole table as the usual one has.
  ASSERT_EQ(whole.size(), 12u);
  // The usual grid is where the whole one begins.
  EXPECT_TRUE(std::equal(usual.begin(), usual.end(), whole.begin()));
  EXPECT_EQ(whole[11][0], QStringLiteral("verbální substantivum(動名詞)"));
  EXPECT_EQ(whole[11][1], QStringLiteral("napsání"));
  QTest::keyClick(&window_, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(whole_button()->isChecked());
  EXPECT_EQ(shown_grid(), usual);
  // The single request is the look-up at the top. Both switches must draw from what that answer
  // already brought.
  EXPECT_EQ(site_.requests().size(), 1u) << "switching asks nothing of the handbook";
}

TEST_F(WholeTableTest, TheWholeTableIsCopiedSelectedAndGripped) {
  whole_button()->click();
  look_up(QStringLiteral("toho"));
  QTest::keyClick(cells().front(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QString copied = QApplication::clipboard()->text();
  // One line break for each of the seven rows, the last included, and none for a blank line.
  EXPECT_EQ(copied.count(QLatin1Char('\n')), 7);
  EXPECT_TRUE(copied.startsWith(QStringLiteral("\tm. živ.\tm. neživ.\tž.\ts.\n")));
  EXPECT_TRUE(copied.endsWith(QStringLiteral("7. pád(７格・造格)\ttím\ttím\ttou\ttím\n")));

  // A double-click in the fifth column picks its word.
  QTextEdit* fifth = cells()[6 * 5 + 4];
  // The click goes to the viewport, whose coordinates cursorRect uses. A new cursor stands at the
  // start of the document, so the first word is hit.
  QTest::mouseDClick(fifth->viewport(), Qt::LeftButton, {},
                     fifth->cursorRect(QTextCursor(fifth->document())).center());
  EXPECT_EQ(selection()->current_selection(), QStringLiteral("tím"));

  // The fifth column's grip widens the fifth column only.
  const int before = grid()->col_width(4);
  // The handlers are called as a drag would call them, in the order press, motion, release. The
  // motion of nine character widths is expected to add 3 to the column's width, not 9.
  sizer_bar()->_on_sizer_press(4, 0);
  sizer_bar()->_on_sizer_motion(4, 9 * sizer_bar()->_char_px_width());
  sizer_bar()->_on_sizer_release(4);
  EXPECT_EQ(grid()->col_width(4), before + 3);
  // The value compared is that of column 4, which works because both columns start at the same
  // width.
  EXPECT_EQ(grid()->col_width(3), before);
  for (QTextEdit* cell : grid()->col_widgets()[4])
    EXPECT_EQ(cell->width(), grid()->col_widgets()[4].front()->width());
}

TEST_F(WholeTableTest, TheSelfTestAsksEveryFormCellOfTheWholeTable) {
  look_up(QStringLiteral("napsat"));
  drill_button()->click();
  ASSERT_TRUE(self_test()->is_active());
  const int usual_asked = self_test()->asked_cells();
  // The second click ends the self-test, so the view is switched while none is running and the
  // next one starts from the whole table.
  drill_button()->click();

  whole_button()->click();
  ASSERT_FALSE(self_test()->is_active());
  drill_button()->click();
  ASSERT_TRUE(self_test()->is_active());
  int form_cells = 0;
  const lookup::ShownRows& rows = grid()->shown_rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = 0; j < rows[i].size(); ++j) {
      // The expected number is counted from the rows on show with the same test for a form cell,
      // so it does not depend on what the self-test reports.
      if (lookup::is_drill_cell(static_cast<int>(i), static_cast<int>(j), rows[i][j].text))
        ++form_cells;
    }
  }
  EXPECT_EQ(self_test()->asked_cells(), form_cells);
  // The two rows beyond the usual ten hold three forms.
  EXPECT_EQ(self_test()->asked_cells(), usual_asked + 3);
}

TEST_F(WholeTableTest, AHostileTableIsBoundedAndWhatIsLeftOutIsCounted) {
  whole_button()->click();
  look_up(QStringLiteral("velká"));
  EXPECT_EQ(shown_grid().size(), static_cast<std::size_t>(lookup::kWholeMaxRows));
  EXPECT_EQ(grid()->column_count(), lookup::kWholeMaxCols);
  // 81 rows (80 and the heading), 15 columns: 21 rows and 3 columns left out.
  QTRY_COMPARE(status_label()->text(), QStringLiteral("全体表示：ほか 21 行・3 列は省略しました"));

  // The window scrolls rather than leave its screen.
  QTRY_VERIFY(window_.height() <= window_.screen()->availableGeometry().height());
}

TEST_F(WholeTableTest, TheViewStaysAsSetAcrossLookupsAndTheHistory) {
  whole_button()->click();
  look_up(QStringLiteral("napsat"));
  look_up(QStringLiteral("tabulka"));
  EXPECT_EQ(shown_grid().size(), 12u);
  look_up(QStringLiteral("toho"));
  EXPECT_EQ(grid()->column_count(), 5);
  // Two steps back from the third look-up lead to the first, from five columns to three again, so
  // the column count below shows that the grid was really redrawn.
  QTest::keyClick(&window_, Qt::Key_Left, Qt::AltModifier);
  QTest::keyClick(&window_, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(shown_grid().size(), 12u) << "the history shows the whole table again";
  EXPECT_EQ(grid()->column_count(), MAX_COLS);
  // The button acts on the table that the history brought back, cutting its twelve rows to the
  // usual ten.
  whole_button()->click();
  EXPECT_EQ(shown_grid().size(), static_cast<std::size_t>(MAX_ROWS));
}

}  // namespace
}  // namespace zorvek::window

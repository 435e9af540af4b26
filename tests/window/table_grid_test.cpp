// The table grid: which cells a table yields and what they show, their widths
// in characters, their heights in display lines, and the hooks that the grip
// bar, the highlight and the selection attach to.
#include "window/table_grid.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/qt_app.h"

namespace zorvek::window {
namespace {

using lookup::TableRows;

QString cell_text(const QTextEdit* cell) {
  return cell->toPlainText();
}

// Rows of three cells with the given first-column texts.
TableRows rows_with_headers(const std::vector<std::string>& headers) {
  TableRows rows;
  for (const auto& header : headers)
    rows.push_back({header, "a", "b"});
  return rows;
}

class TableGridTest : public ::testing::Test {
 protected:
  void show() {
    frame_.show();
    QApplication::processEvents();
  }

  // The height that the cell's frame leaves for its text, and the height its
  // laid-out text needs.
  static int viewport_height(const QTextEdit* cell) { return cell->viewport()->height(); }
  static qreal text_height(const QTextEdit* cell) {
    return cell->document()->documentLayout()->documentSize().height();
  }
  qreal line_spacing() const { return QFontMetricsF(grid_.cell_font()).lineSpacing(); }

  QWidget frame_;
  TableGrid grid_{&frame_};
};

TEST(PadCols, PadsOrCuts) {
  struct Case {
    std::vector<std::string> cols;
    int n;
    std::vector<std::string> expected;
  };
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
  EXPECT_EQ(pad_cols({"a"}), (std::vector<std::string>{"a", "", ""}));
}

TEST(IsMaleParticipleHeader, FirstColumnMasculineTransgressivesOnly) {
  struct Case {
    std::string text;
    int col;
    bool expected;
  };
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

TEST_F(TableGridTest, KeepsTenRowsOfThreeCells) {
  struct Case {
    std::size_t rows;
    std::size_t shown;
  };
  for (const Case c : {Case{12, 10}, Case{10, 10}, Case{3, 3}, Case{1, 1}}) {
    grid_.render_table(TableRows(c.rows, {"1. pád", "x", "y"}), "x");
    EXPECT_EQ(grid_.cell_widgets().size(), 3 * c.shown) << c.rows << " rows";
    for (const auto& column : grid_.col_widgets())
      EXPECT_EQ(column.size(), c.shown);
    EXPECT_EQ(frame_.findChildren<QTextEdit*>().size(), static_cast<qsizetype>(3 * c.shown));
  }
}

TEST_F(TableGridTest, ShowsPreparedTextsInRowOrder) {
  const TableRows rows = {
      {"", "jednotné číslo", "množné číslo"},
      {"1. pád", "ženy 2", "x 1 2"},
      {"2", "ženy\u00a02"},
      {"a", "b", "c", "d", "e"},
  };
  grid_.render_table(rows, "ženy");
  const std::vector<QString> expected = {
      "",
      "jednotné číslo(単数)",
      "množné číslo(複数)",
      "1. pád(１格・主格)",
      "ženy",
      "x",
      "2",
      "ženy",
      "",
      "a",
      "b",
      "c",
  };
  ASSERT_EQ(grid_.cell_widgets().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(cell_text(grid_.cell_widgets()[i]), expected[i]) << "cell " << i;
  }
  for (int j = 0; j < MAX_COLS; ++j) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(grid_.col_widgets()[j][i], grid_.cell_widgets()[3 * i + j]);
    }
  }
  for (const QTextEdit* cell : grid_.cell_widgets()) {
    EXPECT_TRUE(cell->isReadOnly());
    EXPECT_EQ(cell->font().family(), grid_.cell_font().family());
  }
}

TEST_F(TableGridTest, EmptyRowsEmptyTheAreaAndRebuildTheGrips) {
  int grips_built = 0;
  grid_.rebuild_grips = [&] { ++grips_built; };
  grid_.render_table(rows_with_headers({"1. pád", "2. pád", "3. pád"}), "a");
  grid_.render_table({}, "a");
  EXPECT_EQ(grips_built, 2);
  EXPECT_TRUE(grid_.cell_widgets().empty());
  for (const auto& column : grid_.col_widgets())
    EXPECT_TRUE(column.empty());
  EXPECT_TRUE(frame_.findChildren<QTextEdit*>().isEmpty());
}

TEST_F(TableGridTest, ClearTableFrameDestroysEveryCell) {
  grid_.render_table(rows_with_headers({"1. pád", "2. pád", "3. pád"}), "a");
  grid_.clear_table_frame();
  EXPECT_TRUE(grid_.cell_widgets().empty());
  for (const auto& column : grid_.col_widgets())
    EXPECT_TRUE(column.empty());
  EXPECT_TRUE(frame_.findChildren<QTextEdit*>().isEmpty());
}

TEST_F(TableGridTest, HooksRunInTheirPlaces) {
  std::vector<std::string> calls;
  grid_.rebuild_grips = [&] {
    calls.push_back("grips");
    EXPECT_TRUE(grid_.cell_widgets().empty()) << "the old table is gone first";
  };
  grid_.prepare_highlight_word = [&](const std::string& query_word) {
    calls.push_back("highlight " + query_word);
    EXPECT_TRUE(grid_.cell_widgets().empty()) << "before any cell is made";
    return QStringLiteral("marked");
  };
  grid_.set_up_cell = [&](QTextEdit* cell, const QString& prepared, const QString& word) {
    calls.push_back("cell " + prepared.toStdString() + " " + word.toStdString());
    EXPECT_FALSE(cell->isReadOnly());
    EXPECT_EQ(cell->toPlainText(), prepared);
    EXPECT_GT(TableGrid::cell_height_lines(cell), 0) << "the height is set before";
    for (const QTextEdit* listed : grid_.cell_widgets())
      EXPECT_NE(listed, cell);
  };
  grid_.render_table({{"1. pád", "x 1"}}, "query");
  const std::vector<std::string> expected = {"grips", "highlight query",
                                             "cell 1. pád(１格・主格) marked", "cell x marked",
                                             "cell  marked"};
  EXPECT_EQ(calls, expected);
}

TEST_F(TableGridTest, CellsAreAsWideAsTheirColumnInCharacters) {
  grid_.render_table({{"a", "b", "c"}}, "");
  const int width_20 = grid_.cell_widgets()[0]->width();
  for (const QTextEdit* cell : grid_.cell_widgets())
    EXPECT_EQ(cell->width(), width_20);

  grid_.col_widths()[1] = 30;
  grid_.render_table({{"a", "b", "c"}}, "");
  const auto& cells = grid_.cell_widgets();
  EXPECT_EQ(cells[0]->width(), width_20);
  EXPECT_EQ(cells[2]->width(), width_20);
  const qreal zero = QFontMetricsF(grid_.cell_font()).horizontalAdvance(QLatin1Char('0'));
  EXPECT_NEAR(cells[1]->width() - width_20, 10 * zero, 1.0);
}

TEST_F(TableGridTest, TwentyZerosFillOneLineOfTwentyCharacters) {
  grid_.render_table({{std::string(20, '0'), std::string(21, '0'), "0"}}, "");
  EXPECT_EQ(TableGrid::cell_height_lines(grid_.cell_widgets()[0]), 1);
  EXPECT_EQ(TableGrid::cell_height_lines(grid_.cell_widgets()[1]), 2);
  EXPECT_EQ(TableGrid::cell_height_lines(grid_.cell_widgets()[2]), 1);
}

TEST_F(TableGridTest, HeightsFollowTheWrappedText) {
  const std::string long_text =
      "velmi dlouhý text, který se do jednoho řádku dvaceti znaků nevejde ani náhodou";
  grid_.render_table({{"krátký", long_text, "3. osoba"}}, "");
  show();
  const QTextEdit* one_line = grid_.cell_widgets()[0];
  const QTextEdit* wrapped = grid_.cell_widgets()[1];
  const QTextEdit* glossed = grid_.cell_widgets()[2];
  EXPECT_EQ(TableGrid::cell_height_lines(one_line), 1);
  EXPECT_GE(TableGrid::cell_height_lines(wrapped), 4);
  EXPECT_EQ(TableGrid::cell_height_lines(glossed), 1) << "3. osoba(3人称) fits";

  // Each cell's own height shows all of its text and not a line more.
  for (const QTextEdit* cell : {one_line, wrapped, glossed}) {
    EXPECT_GE(cell->sizeHint().height() - 2 * cell->frameWidth(), text_height(cell));
    EXPECT_LT(cell->sizeHint().height() - 2 * cell->frameWidth(), text_height(cell) + 1.0);
  }
  // The grid row is as tall as its tallest cell, and all three share it.
  EXPECT_EQ(one_line->height(), wrapped->height());
  EXPECT_EQ(glossed->height(), wrapped->height());
  EXPECT_GE(viewport_height(wrapped), text_height(wrapped));
}

TEST_F(TableGridTest, JapaneseLinesGetTheirOwnHeight) {
  // Lines with Japanese glyphs from the fallback family are taller than
  // Latin-only ones; a cell must still show all of its glossed lines.
  grid_.render_table(
      {{"přechodník přítomný, ž. + s.", "rozkazovací způsob", "verbální substantivum"}}, "");
  for (const QTextEdit* cell : grid_.cell_widgets()) {
    EXPECT_GT(TableGrid::cell_height_lines(cell), 1) << cell->toPlainText().toStdString();
    EXPECT_GE(cell->sizeHint().height() - 2 * cell->frameWidth(), text_height(cell))
        << cell->toPlainText().toStdString();
  }
}

TEST_F(TableGridTest, MasculineTransgressiveHeadersInTheFirstColumnGetTwoLines) {
  struct Case {
    std::string header;
    int width;
  };
  // Fits on one line at 60 characters, needs three or more at 10.
  const Case cases[] = {
      {"přechodník přítomný, m.", 60},
      {"přechodník přítomný, m.", 10},
      {"přechodník minulý, m.", 60},
      {"PŘECHODNÍK PŘÍT., M.", 10},
  };
  for (const Case& c : cases) {
    grid_.col_widths() = {c.width, c.width, c.width};
    grid_.render_table({{c.header, c.header, "x"}}, "");
    const QTextEdit* header = grid_.cell_widgets()[0];
    const QTextEdit* second_column = grid_.cell_widgets()[1];
    EXPECT_EQ(TableGrid::cell_height_lines(header), 2) << c.header << " at " << c.width;
    // The same text in the second column is measured like any other.
    const int measured = TableGrid::cell_height_lines(second_column);
    if (c.width == 60) {
      EXPECT_EQ(measured, 1) << c.header;
    } else {
      EXPECT_GE(measured, 3) << c.header;
    }
  }
}

TEST_F(TableGridTest, TwoLineHeaderStillStretchesToItsRow) {
  grid_.col_widths() = {60, 10, 10};
  grid_.render_table({{"přechodník přítomný, m.", "jedno dvě tři čtyři pět šest", "x"}}, "");
  show();
  const QTextEdit* header = grid_.cell_widgets()[0];
  const QTextEdit* tall = grid_.cell_widgets()[1];
  EXPECT_EQ(TableGrid::cell_height_lines(header), 2);
  EXPECT_GT(TableGrid::cell_height_lines(tall), 2);
  EXPECT_EQ(header->height(), tall->height());
}

TEST_F(TableGridTest, FeminineTransgressiveHeaderIsMeasured) {
  grid_.col_widths() = {60, 20, 20};
  grid_.render_table({{"přechodník přítomný, ž. + s.", "a", "b"}}, "");
  EXPECT_EQ(TableGrid::cell_height_lines(grid_.cell_widgets()[0]), 1);
}

TEST_F(TableGridTest, GridKeepsItsNaturalSizeInTheTopLeftCorner) {
  grid_.render_table(rows_with_headers({"1. pád", "2. pád"}), "");
  show();
  frame_.resize(frame_.width() + 400, frame_.height() + 300);
  QApplication::processEvents();
  const QTextEdit* first = grid_.cell_widgets().front();
  const QTextEdit* last = grid_.cell_widgets().back();
  EXPECT_EQ(first->pos(), QPoint(0, 0));
  EXPECT_EQ(first->height(), first->sizeHint().height());
  EXPECT_LT(last->geometry().right(), frame_.width() - 300);
  EXPECT_LT(last->geometry().bottom(), frame_.height() - 200);
}

}  // namespace
}  // namespace zorvek::window
